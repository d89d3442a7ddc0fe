/*
 * Computes each control's top-left corner, row by row, from the field widths in use.
 */
#include "visual/panels/PanelFields.h"

QList<QList<FieldPlace>> PlaceFields(const PanelDescriptor &panel, const std::function<int(int, int)> &widthOf)
{
    static const int rowTops[] = {3, 29, 55};
    QList<QList<FieldPlace>> places;
    for (int row = 0; row < panel.rows.size(); ++row) {
        QList<FieldPlace> line;
        int left = 4;
        for (int column = 0; column < panel.rows.at(row).size(); ++column) {
            const PanelField &field = panel.rows.at(row).at(column);
            // Rows past the third share its top of 55. A Gap moves on by its width alone and every
            // other field by its width plus 8, so a Label of 90 followed by an edit gives lefts of
            // 4 and 102.
            line.append({left, rowTops[qMin(row, 2)]});
            if (field.kind == FieldKind::Gap)
                left += field.width;
            else
                left += (widthOf ? widthOf(row, column) : field.width) + 8;
        }
        places.append(line);
    }
    return places;
}
