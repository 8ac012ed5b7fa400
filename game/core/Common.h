#pragma once
// Constants shared by the run and the platform bindings.

struct Common {
    // The leaderboard that receives the best score.
    static constexpr const char* IDLeaderBoardScore = "CgkItarmiroBestScore";
    // The game's page in the platform's app store, opened by the rating action.
    static constexpr const char* urlRate = "https://play.google.com/store/apps/details?id=com.tarmiro.game";
    // Minimum vertical swipe travel, in screen pixels, that counts as a jump or duck gesture.
    static constexpr int cMinDesplazamiento = 50;
};
