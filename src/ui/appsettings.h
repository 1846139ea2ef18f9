#pragma once

// The choices that outlive a run. Everything the program keeps between runs goes through here.
namespace appsettings {

// The IARU region whose band plan shades the plot: 1, 2 or 3.
int bandPlanRegion();
void setBandPlanRegion(int region);

} // namespace appsettings
