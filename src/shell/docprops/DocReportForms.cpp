/*
 * Builds the two report windows and runs them modally. Each constructor only lays out widgets; the
 * caller then fills the window once, through Calculate or BuildTree, and calls exec. Both fill
 * functions take their values from the DocumentReports functions. The dependency window keeps the
 * report text from BuildTree so that its Copy button can put it on the clipboard later.
 */
#include "shell/docprops/DocReportForms.h"

#include "platform/DialogBase.h"
#include "platform/PromptService.h"

#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString dependenciesFailed = QStringLiteral("An error occurred while getting dependencies!");

// Adds a caption and a value label as one form row and returns the label so the window can set its
// text later. The weight figures start as "0.0 KB"; the download times get an empty start and show
// nothing until filled.
QLabel *figure(QFormLayout *form, const QString &caption, const QString &start = QStringLiteral("0.0 KB"))
{
    auto *value = new QLabel(start);
    value->setMinimumWidth(90);
    form->addRow(caption, value);
    return value;
}

// A row with the optional widget at the left, a stretch, and Close at the right; Close accepts the
// dialog, so exec returns once it is pressed.
QHBoxLayout *closeRow(QDialog *dialog, QPushButton *close, QWidget *before = nullptr)
{
    auto *row = new QHBoxLayout;
    if (before)
        row->addWidget(before);
    row->addStretch();
    row->addWidget(close);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    return row;
}

} // namespace

// Without a parent the window is parented to what ApplicationOwner() returns.
TfrmDocWeight::TfrmDocWeight(QWidget *parent) : QDialog(parent ? parent : ApplicationOwner())
{
    setWindowTitle(QStringLiteral("Document Weight"));
    lvResults = new QTreeWidget(this);
    lvResults->setRootIsDecorated(false);
    lvResults->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Size")});
    lvResults->setMinimumSize(520, 180);
    lvResults->header()->setStretchLastSection(false);
    lvResults->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Only the file column stretches; the size column stays 90 pixels wide.
    lvResults->header()->resizeSection(1, 90);

    auto *weight = new QGroupBox(QStringLiteral("Weight (File Size)"), this);
    auto *weightForm = new QFormLayout(weight);
    txtDoc = figure(weightForm, QStringLiteral("Document:"));
    txtDeps = figure(weightForm, QStringLiteral("Dependencies:"));
    txtTotal = figure(weightForm, QStringLiteral("Total:"));
    auto *times = new QGroupBox(QStringLiteral("Estimated Download Time"), this);
    auto *timeForm = new QFormLayout(times);
    txt144 = figure(timeForm, QStringLiteral("DSL/Cable:"), {});
    txt288 = figure(timeForm, QStringLiteral("28.8 modem:"), {});
    txt566 = figure(timeForm, QStringLiteral("56.6 modem:"), {});
    auto *note = new QLabel(
        QStringLiteral("NOTE: Download time is estimated. Traffic conditions of the web may make it longer."), this);
    note->setWordWrap(true);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setDefault(true);

    auto *groups = new QHBoxLayout;
    groups->addWidget(weight);
    groups->addWidget(times);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lvResults, 1);
    layout->addLayout(groups);
    layout->addWidget(note);
    layout->addLayout(closeRow(this, btnClose));
    // SetFixedSize makes the window exactly the size its layout asks for, so it cannot be resized
    // by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmDocWeight::Calculate(const QString &fileName)
{
    DocumentWeight weight;
    // On failure the message is shown and the list and figures keep what they held, which for a
    // new window are the start values.
    if (!CalculateDocumentWeight(fileName, weight)) {
        ShowMessage(dependenciesFailed);
        return;
    }
    // Cleared first so that a second call does not add its rows after those of the first call.
    lvResults->clear();
    for (const WeightRow &row : weight.rows)
        new QTreeWidgetItem(lvResults, {row.file, row.size});
    txtDoc->setText(weight.document);
    txtDeps->setText(weight.dependencies);
    txtTotal->setText(weight.total);
    txt144->setText(weight.dslCable);
    txt288->setText(weight.modem288);
    txt566->setText(weight.modem566);
}

TfrmDocDep::TfrmDocDep(QWidget *parent) : QDialog(parent ? parent : ApplicationOwner())
{
    setWindowTitle(QStringLiteral("Document Dependencies"));
    tvDeps = new QTreeWidget(this);
    tvDeps->setHeaderHidden(true);
    tvDeps->setMinimumSize(520, 300);
    btnCopy = new QPushButton(QStringLiteral("Copy List to Clipboard"), this);
    // Not auto-default, so Enter presses Close rather than Copy.
    btnCopy->setAutoDefault(false);
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setDefault(true);
    // Copies m_report, which stays empty until BuildTree has run.
    connect(btnCopy, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(m_report); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tvDeps, 1);
    layout->addLayout(closeRow(this, btnClose, btnCopy));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmDocDep::BuildTree(const QString &fileName)
{
    const DependencyTree tree = BuildDependencyTree(fileName, windowTitle());
    m_report = tree.reportText;
    tvDeps->clear();
    const auto node = [this](const QString &caption, const QStringList &children) {
        auto *top = new QTreeWidgetItem(tvDeps, {caption});
        for (const QString &child : children)
            new QTreeWidgetItem(top, {child});
        top->setExpanded(true);
    };
    node(QStringLiteral("Background Image"), {tree.background});
    // When the dependencies could not be read, only the background node is shown, after the
    // message.
    if (!tree.complete) {
        ShowMessage(dependenciesFailed);
    } else {
        node(QStringLiteral("Document Items"), tree.items);
        node(QStringLiteral("External Links"), tree.links);
    }
    // Selects the first top-level node, which is the Background Image node added above.
    tvDeps->setCurrentItem(tvDeps->topLevelItem(0));
}

void ShowDocumentWeight(const QString &fileName)
{
    // The window is filled before exec, so a failure message appears before the window opens.
    TfrmDocWeight dialog;
    dialog.Calculate(fileName);
    dialog.exec();
}

void ShowDocumentDependencies(const QString &fileName)
{
    TfrmDocDep dialog;
    dialog.BuildTree(fileName);
    dialog.exec();
}
