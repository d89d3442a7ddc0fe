#include "shell/sidepanel/NameOrder.h"

#include <QCollator>

const QCollator &NameOrder()
{
    static const QCollator order = [] {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(true);
        return collator;
    }();
    return order;
}
