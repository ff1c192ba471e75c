// The inference runtime is loaded once and never unloaded; it keeps allocations of its own until
// the process ends, which the leak checker of the sanitizer build would report as leaks.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libonnxruntime.so\n";
}
