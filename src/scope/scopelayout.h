#pragma once

#include "ui/drawing/twips.h"

#include <QRect>

// Where the scope's surfaces stand on the main window, in its pixels: the frame and the ohms strip
// on the window, the plot area, the two other strips and their corner square inside the frame.
namespace scopelayout {

constexpr QRect Area = twipsRect(0, 0, 15360, 8625); // the part of the window the scope covers
constexpr QRect Frame = twipsRect(990, 30, 12105, 8235);
constexpr QRect Plot = twipsRect(600, 210, 11445, 7605);           // in the frame
constexpr QRect SwrStrip = twipsRect(90, 210, 435, 7605);          // in the frame
constexpr QRect FrequencyStrip = twipsRect(570, 7800, 11475, 285); // in the frame
constexpr QRect Corner = twipsRect(90, 7800, 435, 285);            // in the frame
constexpr QRect OhmsStrip = twipsRect(13170, 270, 975, 7605);
constexpr QRect SwrTitle = twipsRect(120, 3690, 675, 405);
// Set level with the SWR title once the window is laid out.
constexpr QRect OhmsTitle = twipsRect(14280, 3780, 945, 375);
constexpr QRect Heading = twipsRect(990, 8280, 12135, 345);
// The line under an exported picture.
constexpr int FooterHeight = 22;

} // namespace scopelayout
