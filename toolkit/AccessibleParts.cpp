#include "AccessibleParts.h"

#include "AccessibleText.h"
#include "SpinEdit.h"
#include "Splitter.h"
#include "WindowParts.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace
{

// The role a part was given by SetAccessibleRole.
const char* const RoleProperty = "rk2AccessibleRole";
// Marks the hidden part that Announce shows.
const char* const AnnouncerProperty = "rk2Announcer";

// A window part with a fixed role; a window shown modally says so.
class TPartAccessible : public QAccessibleWidget
{
public:
    TPartAccessible(QWidget* part, QAccessible::Role role)
        : QAccessibleWidget(part, role)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (widget()->isWindow() && widget()->isModal())
            state.modal = true;
        return state;
    }
};

// A part the user types into: its text as TEntryText gives it, editable
// unless read-only.
class TEntryAccessible : public QAccessibleWidget, public TEntryText
{
public:
    TEntryAccessible(QWidget* part, QAccessible::Role role)
        : QAccessibleWidget(part, role)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface && !Entry()->isReadOnly())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Entry()->isReadOnly();
        state.readOnly = Entry()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return Entry()->text();
        return QAccessibleWidget::text(kind);
    }
};

class TLineEditAccessible : public TEntryAccessible
{
public:
    explicit TLineEditAccessible(QLineEdit* entry)
        : TEntryAccessible(entry, QAccessible::EditableText)
    {
    }

    QLineEdit* Entry() const override { return static_cast<QLineEdit*>(widget()); }
};

// The spin edit: a number with bounds, typed into its own entry. The text
// queries are the entry's; the value is the number the Start command would
// read (any text that is not an integer reads as the minimum).
class TSpinEditAccessible : public TEntryAccessible, public QAccessibleValueInterface
{
public:
    explicit TSpinEditAccessible(TCSpinEdit* spin)
        : TEntryAccessible(spin, QAccessible::SpinBox)
    {
        // Every change of the text is a change of the value: the arrows, the
        // buttons and typing all go through the entry.
        QObject::connect(Entry(), &QLineEdit::textChanged, spin, [spin] {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(spin);
            if (QAccessibleValueInterface* value = accessible ? accessible->valueInterface() : nullptr)
            {
                QAccessibleValueChangeEvent event(spin, value->currentValue());
                QAccessible::updateAccessibility(&event);
            }
        });
    }

    QLineEdit* Entry() const override { return widget()->findChild<QLineEdit*>(); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return TEntryAccessible::interface_cast(type);
    }

    // The entry is part of the spin edit, not a child of its own.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QVariant currentValue() const override
    {
        bool isInteger = false;
        const int value = Spin()->text().toInt(&isInteger, 10);
        return isInteger ? value : Spin()->MinValue();
    }
    void setCurrentValue(const QVariant& value) override { Spin()->SetValue(value.toInt()); }
    QVariant maximumValue() const override { return Spin()->MaxValue(); }
    QVariant minimumValue() const override { return Spin()->MinValue(); }
    QVariant minimumStepSize() const override { return Spin()->Increment(); }

private:
    TCSpinEdit* Spin() const { return static_cast<TCSpinEdit*>(widget()); }
};

QAccessibleInterface* PartsFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    QWidget* part = static_cast<QWidget*>(object);
    if (const QVariant role = part->property(RoleProperty); role.isValid())
        return new TPartAccessible(part, QAccessible::Role(role.toInt()));
    if (className == QLatin1String("TPanel"))
        return new TPartAccessible(part, QAccessible::Pane);
    if (className == QLatin1String("TSplitter"))
        return new TPartAccessible(part, QAccessible::Separator);
    if (className == QLatin1String("TCSpinEdit"))
        return new TSpinEditAccessible(static_cast<TCSpinEdit*>(part));
    // The spin edit's own entry is part of the spin edit (Qt leaves it out too).
    if (className == QLatin1String("QLineEdit") && !qobject_cast<TCSpinEdit*>(part->parentWidget()))
        return new TLineEditAccessible(static_cast<QLineEdit*>(part));
    if (className == QLatin1String("QMessageBox"))
        return new TPartAccessible(part, QAccessible::AlertMessage);
    if (className == QLatin1String("QDialog"))
        return new TPartAccessible(part, QAccessible::Dialog);
    return nullptr;
}

} // namespace

void InstallAccessibleFactory(QAccessible::InterfaceFactory factory)
{
    static QList<QAccessible::InterfaceFactory> installed;
    if (installed.contains(factory))
        return;
    installed.append(factory);
    QAccessible::installFactory(factory);
}

void InstallAccessibleParts()
{
    InstallAccessibleFactory(PartsFactory);
}

void SetAccessibleRole(QWidget& part, QAccessible::Role role)
{
    InstallAccessibleParts();
    part.setProperty(RoleProperty, int(role));
}

void Announce(QWidget& window, const QString& text, int voice)
{
    QWidget* announcer = nullptr;
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->property(AnnouncerProperty).isValid() && child->property(AnnouncerProperty).toInt() == voice)
            announcer = child;
    if (!announcer)
    {
        // No size: nothing shows on the screen, and the docking leaves it alone.
        announcer = new QWidget(&window);
        announcer->setProperty(AnnouncerProperty, voice);
        SetAccessibleRole(*announcer, QAccessible::Notification);
        announcer->setGeometry(0, 0, 0, 0);
        announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
        announcer->setFocusPolicy(Qt::NoFocus);
    }
    announcer->hide();
    announcer->setAccessibleName(text);
    announcer->show();
}
