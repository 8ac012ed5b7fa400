# Copies an assets folder to DEST and writes DEST/assets.index: every file's path, one a line, sorted.
# The game finds its files only through that index (an APK's assets cannot be listed).
#   cmake -DSOURCE=assets -DDEST=build/assets -P cmake/stage_assets.cmake
# Run by the build (the staged folder is what the game and the tests read, and what the pack holds)
# and by the Android project (the folder becomes the APK's assets).
if(NOT SOURCE OR NOT DEST)
  message(FATAL_ERROR "stage_assets: give -DSOURCE=<assets folder> -DDEST=<staged folder>")
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE}" "${SOURCE}/*")
list(FILTER files EXCLUDE REGEX "(^|/)\\.")   # editor and system leftovers
list(FILTER files EXCLUDE REGEX "^assets\\.index$")
list(SORT files)
set(index "")
foreach(f IN LISTS files)
  get_filename_component(folder "${DEST}/${f}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${SOURCE}/${f}" "${DEST}/${f}" ONLY_IF_DIFFERENT)
  string(APPEND index "${f}\n")
endforeach()
# Rewritten only when it changes, so that what depends on it is not rebuilt for nothing.
file(WRITE "${DEST}/assets.index.new" "${index}")
file(COPY_FILE "${DEST}/assets.index.new" "${DEST}/assets.index" ONLY_IF_DIFFERENT)
file(REMOVE "${DEST}/assets.index.new")
