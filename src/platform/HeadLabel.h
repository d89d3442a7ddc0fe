#pragma once
// TqvHeadLabel: the heading label of small information boxes; a plain label under its own name.
#include <QLabel>

class TqvHeadLabel : public QLabel
{
public:
    using QLabel::QLabel;
};
