#include "scope/frequencycursor.h"

#include "numbertext/textformat.h"

std::optional<CursorPlacement> cursorFor(bool leftButton, float x, float y, double startMHz,
                                         double endMHz, double labelWidth, double labelHeight) {
    if (!leftButton || x < startMHz || x > endMHz)
        return std::nullopt;
    return CursorPlacement{x - labelWidth / 2, y + labelHeight,
                           textformat::formatPattern(x, u"0.00")};
}
