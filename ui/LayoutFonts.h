#pragma once
// The Qt forms of the layout tables' fonts and boxes.

#include "FormLayout.h"

#include <QFont>
#include <QRect>

QFont FontOf(TTextFont font);

inline QRect RectOf(const TPartBox& box)
{
    return QRect(box.Left, box.Top, box.Width, box.Height);
}
