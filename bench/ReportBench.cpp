// Reports are composed on the message thread when the user opens a report form: the log tail
// (up to 61440 characters) is redacted, and a pasted note may be far longer. Redaction must stay
// linear in the text's length.
#include <benchmark/benchmark.h>
#include "diagnostics/Redaction.h"

namespace
{
juce::String logLike (int tokens)
{
    juce::MemoryOutputStream text;
    for (int i = 0; i < tokens / 4; ++i)
        text << "anna" << i << "@example.org /home/user/Kits/" << i << " apikey=k" << i << " https://a.b/c?sig=" << i << "\n";
    return text.toString();
}

void redactText (benchmark::State& state)
{
    const auto text = logLike ((int) state.range (0));
    for (auto _ : state)
        benchmark::DoNotOptimize (dusker::diagnostics::redact (text));
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) text.getNumBytesAsUTF8());
}
BENCHMARK (redactText)->Arg (10000)->Arg (100000)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
