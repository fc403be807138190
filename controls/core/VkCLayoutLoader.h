#pragma once

#include <QJsonObject>
#include <QString>

class VkHostWindow;

// Builds a host window from its layout (see docs/controls-architecture.md):
// the window's caption, client size and ambient properties, then every
// control in the order listed, each made by class name through the class
// factory, placed in its container and given its stored properties
// (ReadProperties) or, with none stored, its defaults (InitProperties).
class VkCLayoutLoader {
public:
    explicit VkCLayoutLoader(VkHostWindow& window) : m_window(window) {}

    bool Load(const QJsonObject& layout);
    QString Error() const { return m_error; }

    // The layout of the window as it stands.
    static QJsonObject Save(const VkHostWindow& window);

private:
    bool LoadWindow(const QJsonObject& layout);
    bool LoadControl(const QJsonObject& entry, int position);
    bool Fail(const QString& error);

    VkHostWindow& m_window;
    QString m_error;
};
