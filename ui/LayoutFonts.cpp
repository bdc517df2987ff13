/*
 * Maps each font kind of the layout tables to a window font; kinds not listed get the plain size
 * 11.
 */
#include "LayoutFonts.h"

#include "WindowParts.h"

QFont FontOf(TTextFont font)
{
    switch (font)
    {
    case tfBold:
        return WindowFont(11, true);
    case tfHeading:
        return WindowFont(16, true, true);
    case tfButton:
        return WindowFont(16, true);
    case tfLink:
        return WindowFont(11, false, true);
    case tfTitle:
        return HeavyWindowFont(16, true);
    default:
        return WindowFont(11);
    }
}
