#pragma once

#include <QString>

#include <array>

// What a path may name that no reader may take in whole: a FIFO (opening
// it waits for a writer forever), a device without end, a folder, and a
// file far larger than any document (sparse, so it costs no disk).
enum class UnreadableKind { Fifo, EndlessDevice, Folder, HugeFile };

inline constexpr std::array<UnreadableKind, 4> kUnreadableKinds = {
    UnreadableKind::Fifo, UnreadableKind::EndlessDevice, UnreadableKind::Folder, UnreadableKind::HugeFile};

// "Fifo", "EndlessDevice", ... (test names).
const char* unreadableKindName(UnreadableKind kind);

// Makes one at path, where nothing stands yet (the endless device is a
// link to /dev/zero); false when it cannot.
bool makeUnreadable(UnreadableKind kind, const QString& path);

// Ends the test process with a message when it lives longer than seconds:
// a reader that hangs must fail the run, never hang it. One at a time.
class Watchdog {
public:
    explicit Watchdog(unsigned seconds);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};
