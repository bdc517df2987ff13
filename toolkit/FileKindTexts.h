#pragma once
// The kinds of files that Qt's file dialogs show in their "Type" column. Qt 6
// asks for them in a context that its Russian translations do not have yet
// (QAbstractFileIconProvider), so a folder would be a "Folder" in a Russian
// dialog; this translator says them in Russian.

#include <QTranslator>

class TFileKindTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};
