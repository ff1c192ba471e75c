#pragma once
// A steady quarter second of sine the band's tests show as a lane's sound.
#include "core/SampleData.h"
#include <cmath>
#include <memory>

namespace dusker::test
{
inline std::shared_ptr<SampleData> bandTone()
{
    auto s = std::make_shared<SampleData>();
    s->buffer.setSize (1, 12000);
    s->sampleRate = 48000.0;
    for (int i = 0; i < 12000; ++i)
        s->buffer.setSample (0, i, 0.5f * std::sin (0.05f * (float) i));
    return s;
}
} // namespace dusker::test
