#pragma once
// What the program is busy with ("loading a kit", "opening a session" …), for the hang watchdog
// and crash notes to name. A scope makes its label the current activity and puts the previous
// one back when it ends.
namespace dusker::diagnostics
{
// The label of the innermost live scope, or null when nothing is under way.
const char* currentActivity() noexcept;

class ActivityScope
{
public:
    // label must live for the whole process (a string literal): only the pointer is kept.
    explicit ActivityScope (const char* label) noexcept;
    ~ActivityScope();

    ActivityScope (const ActivityScope&) = delete;
    ActivityScope& operator= (const ActivityScope&) = delete;

private:
    const char* previous;
};
} // namespace dusker::diagnostics
