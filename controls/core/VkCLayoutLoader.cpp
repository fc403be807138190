/*
 * Reads a window layout from JSON into a host window and writes one back. Load applies the
 * window's own keys first, then creates each control entry in list order, and finally rebuilds the
 * tab order. It stops at the first bad entry and keeps the message for Error. Because entries are
 * processed in order, a container must appear before the controls it holds. Save writes the same
 * keys for each control, leaving out values equal to their defaults, plus the container reference
 * and the control's own properties.
 */
#include "core/VkCLayoutLoader.h"

#include "core/VkCClassFactory.h"
#include "core/VkCPropertyBag.h"
#include "core/VkControl.h"
#include "core/VkHostWindow.h"

#include <QJsonArray>

namespace {

// Load and Save share these keys, so both sides use the same spelling.
const QString KeyControls = QStringLiteral("Controls");
const QString KeyClass = QStringLiteral("Class");
const QString KeyName = QStringLiteral("Name");
const QString KeyIndex = QStringLiteral("Index");
const QString KeyContainer = QStringLiteral("Container");
const QString KeyProperties = QStringLiteral("Properties");

// Control arrays and plain controls: -1 is "not in an array".
qint32 IndexOf(const QJsonObject& object)
{
    // A missing Index, or one that is not a whole number, counts as -1.
    return object.contains(KeyIndex) ? object.value(KeyIndex).toInt(-1) : -1;
}

QString Describe(const QString& name, qint32 index)
{
    // Builds names for messages, for example Text1 with index 2 gives "Text1(2)".
    return index >= 0 ? QStringLiteral("%1(%2)").arg(name).arg(index) : name;
}

} // namespace

bool VkCLayoutLoader::Fail(const QString& error)
{
    // Always returns false, so callers can write return Fail(...).
    m_error = error;
    return false;
}

bool VkCLayoutLoader::Load(const QJsonObject& layout)
{
    // A previous failure's message is cleared, so Error() reflects only this call.
    m_error.clear();
    if (!LoadWindow(layout))
        return false;
    const QJsonValue controls = layout.value(KeyControls);
    // A missing Controls key means no controls, because toArray then gives an empty list; any
    // other value that is not a list fails.
    if (!controls.isUndefined() && !controls.isArray())
        return Fail(QStringLiteral("\"Controls\" must be a list"));
    const QJsonArray entries = controls.toArray();
    for (int position = 0; position < entries.size(); ++position) {
        if (!entries.at(position).isObject())
            return Fail(QStringLiteral("Control entry %1 is not an object").arg(position));
        if (!LoadControl(entries.at(position).toObject(), position))
            return false;
    }
    // Runs only after every control exists and has its TabIndex, and is skipped when loading fails
    // midway. The loader does not remove controls it had already created.
    m_window.RebuildTabOrder();
    return true;
}

bool VkCLayoutLoader::LoadWindow(const QJsonObject& layout)
{
    // Each window key is applied only when present, so a missing key leaves the window's current
    // value in place rather than a default.
    const VkCPropertyBag window = VkCPropertyBag::FromJson(layout);
    if (layout.contains(QStringLiteral("Caption")))
        m_window.SetCaption(window.ReadString(QStringLiteral("Caption"), QString()));
    // If only one of Width and Height is given, the other keeps the window's current scale size.
    if (layout.contains(QStringLiteral("Width")) || layout.contains(QStringLiteral("Height")))
        m_window.SetClientSize(window.ReadDouble(QStringLiteral("Width"), m_window.ScaleWidth()),
                               window.ReadDouble(QStringLiteral("Height"), m_window.ScaleHeight()));
    if (layout.contains(QStringLiteral("BackColor")))
        m_window.SetBackColor(window.ReadColor(QStringLiteral("BackColor"), m_window.BackColor()));
    if (layout.contains(QStringLiteral("ForeColor")))
        m_window.SetForeColor(window.ReadColor(QStringLiteral("ForeColor"), m_window.ForeColor()));
    if (layout.contains(QStringLiteral("Font")))
        m_window.SetFont(window.ReadFont(QStringLiteral("Font"), m_window.Font()));
    if (layout.contains(QStringLiteral("UserMode")))
        m_window.SetUserMode(window.ReadBool(QStringLiteral("UserMode"), true));
    return true;
}

bool VkCLayoutLoader::LoadControl(const QJsonObject& entry, int position)
{
    const QString className = entry.value(KeyClass).toString();
    const QString name = entry.value(KeyName).toString();
    const qint32 index = IndexOf(entry);
    // A missing or non-string Class or Name reads as empty and fails here.
    if (className.isEmpty() || name.isEmpty())
        return Fail(QStringLiteral("Control entry %1 needs a class and a name").arg(position));
    // Checked before anything is created, so an unknown class adds nothing to the window.
    if (!VkCClassFactory::Instance().IsRegistered(className))
        return Fail(QStringLiteral("Unknown control class \"%1\" for %2").arg(className, Describe(name, index)));

    VkControl* container = nullptr;
    const QJsonValue containerValue = entry.value(KeyContainer);
    if (!containerValue.isUndefined() && !containerValue.isNull()) {
        // Container may be a plain name or an object with Name and Index. A plain string becomes
        // an object holding only Name, so its index reads as -1.
        const QJsonObject reference = containerValue.isObject()
            ? containerValue.toObject()
            : QJsonObject{{KeyName, containerValue.toString()}};
        const QString containerName = reference.value(KeyName).toString();
        container = m_window.Control(containerName, IndexOf(reference));
        // The container must already be in the window and report IsContainer. A JSON null or a
        // missing key leaves container as nullptr.
        if (!container || !container->IsContainer())
            return Fail(QStringLiteral("%1 names \"%2\", which is no container listed before it")
                            .arg(Describe(name, index), Describe(containerName, IndexOf(reference))));
    }

    // Left, Top, Width, Height and the other common keys sit on the entry itself, while
    // class-specific values sit under Properties.
    const VkCPropertyBag extent = VkCPropertyBag::FromJson(entry);
    // Without stored properties the control is newly placed: defaults.
    const bool stored = entry.contains(KeyProperties);
    // A missing Properties key yields an empty bag. Passing nullptr instead of that bag is what
    // selects the defaults path in AddControl.
    const VkCPropertyBag bag = VkCPropertyBag::FromJson(entry.value(KeyProperties).toObject());
    // Missing extent keys give a control 1200 by 375 twips at 0,0.
    VkControl* control = m_window.AddControl(
        className, name, index, container, extent.ReadDouble(QStringLiteral("Left"), 0),
        extent.ReadDouble(QStringLiteral("Top"), 0), extent.ReadDouble(QStringLiteral("Width"), 1200),
        extent.ReadDouble(QStringLiteral("Height"), 375), stored ? &bag : nullptr);
    // A null result is reported as a duplicate entry.
    if (!control)
        return Fail(QStringLiteral("Control %1 is listed twice").arg(Describe(name, index)));

    // These are set after creation and only when present; otherwise the control keeps its own
    // values.
    if (entry.contains(QStringLiteral("Visible")))
        control->SetVisible(extent.ReadBool(QStringLiteral("Visible"), true));
    if (entry.contains(QStringLiteral("Default")))
        control->SetDefault(extent.ReadBool(QStringLiteral("Default"), false));
    if (entry.contains(QStringLiteral("Cancel")))
        control->SetCancel(extent.ReadBool(QStringLiteral("Cancel"), false));
    if (entry.contains(QStringLiteral("ToolTipText")))
        control->SetToolTipText(extent.ReadString(QStringLiteral("ToolTipText"), QString()));
    if (entry.contains(QStringLiteral("TabIndex")))
        control->SetTabIndex(extent.ReadLong(QStringLiteral("TabIndex"), 0));
    if (entry.contains(QStringLiteral("TabStop")))
        control->SetTabStop(extent.ReadBool(QStringLiteral("TabStop"), true));
    return true;
}

QJsonObject VkCLayoutLoader::Save(const VkHostWindow& window)
{
    VkCPropertyBag windowBag;
    windowBag.WriteString(QStringLiteral("Caption"), window.Caption(), QString());
    // Extents use -1 as the default, so any real size is written.
    windowBag.WriteDouble(QStringLiteral("Width"), window.ScaleWidth(), -1);
    windowBag.WriteDouble(QStringLiteral("Height"), window.ScaleHeight(), -1);
    // Values equal to these defaults are omitted, and Load then keeps whatever the target window
    // already has for them.
    windowBag.WriteColor(QStringLiteral("BackColor"), window.BackColor(), 0x8000000F);
    windowBag.WriteColor(QStringLiteral("ForeColor"), window.ForeColor(), 0x80000012);
    // A fresh default font is the comparison point, so a font equal to the defaults by SameAs is
    // left out.
    windowBag.WriteFont(QStringLiteral("Font"), window.Font(), VkCFont::Create());
    windowBag.WriteBool(QStringLiteral("UserMode"), window.UserMode(), true);
    QJsonObject layout = windowBag.ToJson();

    QJsonArray controls;
    for (const VkControl* control : window.Controls()) {
        VkCPropertyBag entry;
        entry.WriteString(KeyClass, control->ClassName(), QString());
        entry.WriteString(KeyName, control->Name(), QString());
        // Plain controls have index -1 and so write no Index key, which matches IndexOf's fallback
        // on load.
        entry.WriteLong(KeyIndex, control->Index(), -1);
        entry.WriteDouble(QStringLiteral("Left"), control->Left(), -1);
        entry.WriteDouble(QStringLiteral("Top"), control->Top(), -1);
        entry.WriteDouble(QStringLiteral("Width"), control->Width(), -1);
        entry.WriteDouble(QStringLiteral("Height"), control->Height(), -1);
        // Omitted booleans and strings are not set at all by LoadControl, which leaves the
        // control's own values.
        entry.WriteBool(QStringLiteral("Visible"), control->Visible(), true);
        entry.WriteBool(QStringLiteral("Default"), control->Default(), false);
        entry.WriteBool(QStringLiteral("Cancel"), control->Cancel(), false);
        entry.WriteString(QStringLiteral("ToolTipText"), control->ToolTipText(), QString());
        entry.WriteLong(QStringLiteral("TabIndex"), control->TabIndex(), 0);
        entry.WriteBool(QStringLiteral("TabStop"), control->TabStop(), true);
        QJsonObject object = entry.ToJson();
        // Only a VkControl parent is written as a container. An arrayed container is written as an
        // object with Name and Index, and a plain one as its name; these are the two forms
        // LoadControl accepts.
        if (const auto* container = qobject_cast<const VkControl*>(control->parentWidget())) {
            object.insert(KeyContainer, container->Index() >= 0
                                            ? QJsonValue(QJsonObject{{KeyName, container->Name()},
                                                                     {KeyIndex, container->Index()}})
                                            : QJsonValue(container->Name()));
        }
        VkCPropertyBag properties;
        control->WriteProperties(properties);
        // Properties is always written, even when empty. On load the control therefore counts as
        // stored and does not get the defaults path.
        object.insert(KeyProperties, properties.ToJson());
        controls.append(object);
    }
    layout.insert(KeyControls, controls);
    return layout;
}
