// The format information of the phone link's QR symbol, read back from its modules: level M
// with one of the eight masks (the standard's table of the 15 bits), written twice the same
// beside the finders, and the dark module above the lower-left finder.
#include <gtest/gtest.h>
#include "ui/shared/QrCode.h"

using namespace dusker;

TEST (QrFormatBits, BothCopiesHoldLevelMWithTheChosenMask)
{
    // Level M, masks 0..7; mask 0 is the XOR pattern itself, its data and remainder being 0.
    const int levelM[] { 0x5412, 0x5125, 0x5E7C, 0x5B4B, 0x45F9, 0x40CE, 0x4F97, 0x4AA0 };
    for (const char* text : { "a", "https://tolva.app/get", "https://tolva.app/phone?from=settings&v=3" })
    {
        SCOPED_TRACE (text);
        const auto qr = makeQrCode (text);
        ASSERT_GT (qr.size, 0);
        const int n = qr.size;
        int first = 0, second = 0;
        for (int i = 0; i < 15; ++i)
        {
            const bool a = i <= 5 ? qr.dark (8, i) : i == 6 ? qr.dark (8, 7) : i == 7 ? qr.dark (8, 8) : i == 8 ? qr.dark (7, 8) : qr.dark (14 - i, 8);
            const bool b = i < 8 ? qr.dark (n - 1 - i, 8) : qr.dark (8, n - 15 + i);
            first |= (a ? 1 : 0) << i;
            second |= (b ? 1 : 0) << i;
        }
        EXPECT_EQ (first, second);
        EXPECT_NE (std::find (std::begin (levelM), std::end (levelM), first), std::end (levelM)) << std::hex << first;
        EXPECT_TRUE (qr.dark (8, n - 8));
    }
}
