#pragma once
// bionic marks what each API level brings; glibc, under the NDK's headers on a desktop, knows no marks.
#define __INTRODUCED_IN(api)
#define __INTRODUCED_IN_32(api)
#define __INTRODUCED_IN_64(api)
#define __DEPRECATED_IN(api)
#define __REMOVED_IN(api)
#define __RENAME_IF_FILE_OFFSET64(name)
