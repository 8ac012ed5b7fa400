#pragma once
// How fast the run's skater goes, as a share of its range: 0 at its lowest speed (or stopped, or
// without a run), 1 at its highest. Speed cues scale with it.
float skaterSpeedShare();
