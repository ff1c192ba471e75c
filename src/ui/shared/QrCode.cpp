/*
 * Turns a short text into a square of dark and light modules. makeQrCode picks the smallest
 * version that fits, packs the text into data codewords, appends their error correction and lays
 * both out on a Grid. It then masks a copy of that grid in eight ways and keeps the copy with the
 * lowest penalty. The function patterns must be drawn before the codewords are placed or a mask is
 * applied, since both steps find the free modules by what is already reserved.
 */
#include "ui/shared/QrCode.h"
#include <cstdint>
#include <cstdlib>

namespace dusker
{
namespace
{
struct Version
{
    int number, dataCodewords, ecCodewords;
};

// Ordered by rising capacity, because makeQrCode takes the first entry that fits. At level M these
// three versions use a single error correction block, so the codewords need no interleaving.
constexpr Version versions[] = { { 1, 16, 10 }, { 2, 28, 16 }, { 3, 44, 26 } };

// Multiplies in GF(256) modulo 0x11D, taking the bits of y from the top: z is doubled, reduced if
// it passed 8 bits, then x is added by XOR. For x = 0x80 and y = 2, z becomes 0x80, then 0x100 ^
// 0x11D = 0x1D.
std::uint8_t gfMultiply (std::uint8_t x, std::uint8_t y)
{
    int z = 0;
    for (int i = 7; i >= 0; --i)
    {
        z = (z << 1) ^ ((z >> 7) * 0x11D);
        z ^= ((y >> i) & 1) * x;
    }
    return (std::uint8_t) z;
}

// Coefficients of the generator polynomial with roots 2^0 .. 2^(degree - 1), highest first, the
// leading 1 left out.
std::vector<std::uint8_t> generator (int degree)
{
    // Starts as the constant 1 and is multiplied by (x - root) each round, where subtraction is
    // XOR. Degree 2 goes from {0, 1} to {1, 1} for root 1, then to {3, 2} for root 2. The inner
    // loop must run upwards, as it needs result[j + 1] from before this round.
    std::vector<std::uint8_t> result ((size_t) degree, 0);
    result.back() = 1;
    std::uint8_t root = 1;
    for (int i = 0; i < degree; ++i)
    {
        for (size_t j = 0; j < result.size(); ++j)
        {
            result[j] = gfMultiply (result[j], root);
            if (j + 1 < result.size())
                result[j] ^= result[j + 1];
        }
        root = gfMultiply (root, 2);
    }
    return result;
}

// Polynomial long division with the remainder kept as a shift register: each data byte joins the
// leading term, the register moves up one place, and the generator times that factor is XORed in.
// What stays after the last byte is the error correction.
std::vector<std::uint8_t> errorCorrection (const std::vector<std::uint8_t>& data, int degree)
{
    const auto divisor = generator (degree);
    std::vector<std::uint8_t> remainder ((size_t) degree, 0);
    for (const auto byte : data)
    {
        const auto factor = (std::uint8_t) (byte ^ remainder.front());
        remainder.erase (remainder.begin());
        remainder.push_back (0);
        for (size_t i = 0; i < remainder.size(); ++i)
            remainder[i] ^= gfMultiply (divisor[i], factor);
    }
    return remainder;
}

// The low count bits of value, most significant first.
void appendQrBits (std::vector<bool>& bits, std::uint32_t value, int count)
{
    for (int i = count - 1; i >= 0; --i)
        bits.push_back (((value >> i) & 1) != 0);
}

// The capacity is in codewords and the text must already be known to fit. The header takes 12
// bits: the byte mode marker and an 8-bit length.
std::vector<std::uint8_t> dataCodewords (const std::string& text, int capacity)
{
    std::vector<bool> bits;
    appendQrBits (bits, 0x4, 4);
    appendQrBits (bits, (unsigned) text.size(), 8);
    for (const char c : text)
        appendQrBits (bits, (unsigned) (unsigned char) c, 8);
    const int capacityBits = capacity * 8;
    // The terminator is up to four zero bits. 10 bytes of text give 12 + 80 + 4 = 96 bits, which
    // is 12 whole codewords; the next line adds nothing when the count is already a multiple of 8.
    appendQrBits (bits, 0, std::min (4, capacityBits - (int) bits.size()));
    appendQrBits (bits, 0, (8 - (int) bits.size() % 8) % 8);

    std::vector<std::uint8_t> bytes;
    for (size_t i = 0; i < bits.size(); i += 8)
    {
        int byte = 0;
        for (size_t j = 0; j < 8; ++j)
            byte = (byte << 1) | (bits[i + j] ? 1 : 0);
        bytes.push_back ((std::uint8_t) byte);
    }
    // The XOR flips pad between 0xEC and 0x11, the two filler bytes the standard alternates.
    for (std::uint8_t pad = 0xEC; (int) bytes.size() < capacity; pad ^= 0xEC ^ 0x11)
        bytes.push_back (pad);
    return bytes;
}

// The symbol while it is built. dark holds the colours, function marks the modules that codewords
// and masks must leave alone. It copies by value, which makeQrCode uses to try each mask from the
// same start.
class Grid
{
public:
    explicit Grid (int sideLength)
        : size (sideLength), dark ((size_t) (size * size), false), function ((size_t) (size * size), false) {}

    void setFunction (int x, int y, bool isDark)
    {
        dark[index (x, y)] = isDark;
        function[index (x, y)] = true;
    }

    void drawFunctionPatterns (int version)
    {
        // The timing lines cross the whole symbol here, so the finders have to come afterwards and
        // overwrite their ends.
        for (int i = 0; i < size; ++i)
        {
            setFunction (6, i, i % 2 == 0);
            setFunction (i, 6, i % 2 == 0);
        }
        drawQrFinder (3, 3);
        drawQrFinder (size - 4, 3);
        drawQrFinder (3, size - 4);
        // Version 1 has no alignment pattern; versions 2 and 3 have one, centred 7 modules from
        // the right and bottom edges, with a light ring at distance 1.
        if (version >= 2)
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    setFunction (size - 7 + dx, size - 7 + dy, std::max (std::abs (dx), std::abs (dy)) != 1);
        drawQrFormatBits (0); // reserves the format areas and the dark module
    }

    void drawQrFormatBits (int mask)
    {
        const int data = mask; // level M's two bits are 00
        // Ten rounds of division by 0x537 give the 10 check bits. For mask 1 the remainder is
        // 0x137, so the bits are 0x537 ^ 0x5412 = 0x5125.
        int remainder = data;
        for (int i = 0; i < 10; ++i)
            remainder = (remainder << 1) ^ ((remainder >> 9) * 0x537);
        const int bits = ((data << 10) | remainder) ^ 0x5412;
        const auto bit = [bits] (int i) { return ((bits >> i) & 1) != 0; };

        // First copy, around the top left finder. The jumps from 5 to 7 leave the timing lines in
        // row and column 6 intact.
        for (int i = 0; i <= 5; ++i)
            setFunction (8, i, bit (i));
        setFunction (8, 7, bit (6));
        setFunction (8, 8, bit (7));
        setFunction (7, 8, bit (8));
        for (int i = 9; i < 15; ++i)
            setFunction (14 - i, 8, bit (i));

        // Second copy, split between the top right and bottom left finders; the module above its
        // lower part is dark for every mask.
        for (int i = 0; i < 8; ++i)
            setFunction (size - 1 - i, 8, bit (i));
        for (int i = 8; i < 15; ++i)
            setFunction (8, size - 15 + i, bit (i));
        setFunction (8, size - 8, true);
    }

    // Fills the free modules in column pairs from right to left, alternately upwards and
    // downwards, the right module of a pair first and each codeword from its top bit.
    void placeCodewords (const std::vector<std::uint8_t>& codewords)
    {
        size_t bit = 0;
        const size_t total = codewords.size() * 8;
        for (int right = size - 1; right >= 1; right -= 2)
        {
            // Column 6 is all timing pattern, so the pairs shift left by one from here on.
            if (right == 6)
                right = 5;
            const bool upward = ((right + 1) & 2) == 0;
            for (int step = 0; step < size; ++step)
                for (int j = 0; j < 2; ++j)
                {
                    const int x = right - j;
                    const int y = upward ? size - 1 - step : step;
                    // Versions 2 and 3 have 7 free modules more than codeword bits; these stay
                    // light until the mask.
                    if (function[index (x, y)] || bit >= total)
                        continue;
                    dark[index (x, y)] = ((codewords[bit >> 3] >> (7 - (int) (bit & 7))) & 1) != 0;
                    ++bit;
                }
        }
    }

    // Flips modules in place, so a second call on the same grid would stack on the first.
    void applyMask (int mask)
    {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (! function[index (x, y)] && masked (mask, x, y))
                    dark[index (x, y)] = ! dark[index (x, y)];
    }

    long penalty() const
    {
        long score = 0;
        for (int line = 0; line < size; ++line)
        {
            score += linePenalty ([&] (int i) { return at (i, line); });
            score += linePenalty ([&] (int i) { return at (line, i); });
        }
        for (int y = 0; y + 1 < size; ++y)
            for (int x = 0; x + 1 < size; ++x)
            {
                const bool c = at (x, y);
                if (c == at (x + 1, y) && c == at (x, y + 1) && c == at (x + 1, y + 1))
                    score += 3;
            }
        long darkCount = 0;
        for (const bool d : dark)
            darkCount += d ? 1 : 0;
        const long total = (long) size * size;
        // Steps of 5 percent away from an even split, rounded up, less one. On 21 x 21 modules,
        // 250 dark ones give (590 + 440) / 441 - 1 = 1, which costs 10. The side is odd, so an
        // exact half, which would give -1, cannot occur.
        const long k = (std::labs (darkCount * 20 - total * 10) + total - 1) / total - 1;
        return score + k * 10;
    }

    QrCode result() const { return { size, dark }; }

private:
    size_t index (int x, int y) const { return (size_t) (y * size + x); }
    bool at (int x, int y) const { return dark[index (x, y)]; }

    void drawQrFinder (int cx, int cy)
    {
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
            {
                const int x = cx + dx, y = cy + dy;
                if (x < 0 || y < 0 || x >= size || y >= size)
                    continue;
                const int distance = std::max (std::abs (dx), std::abs (dy));
                setFunction (x, y, distance != 2 && distance != 4);
            }
    }

    static bool masked (int mask, int x, int y)
    {
        switch (mask)
        {
            case 0: return (x + y) % 2 == 0;
            case 1: return y % 2 == 0;
            case 2: return x % 3 == 0;
            case 3: return (x + y) % 3 == 0;
            case 4: return (x / 3 + y / 2) % 2 == 0;
            case 5: return x * y % 2 + x * y % 3 == 0;
            case 6: return (x * y % 2 + x * y % 3) % 2 == 0;
            default: return ((x + y) % 2 + x * y % 3) % 2 == 0;
        }
    }

    // Runs of five or more and the finder-like 1:1:3:1:1 with four light modules on one side.
    template <typename Module>
    long linePenalty (Module module) const
    {
        long score = 0;
        int run = 1;
        // Runs one past the end so that the last run is scored too; a run of 7 costs 5.
        for (int i = 1; i <= size; ++i)
        {
            if (i < size && module (i) == module (i - 1))
            {
                ++run;
                continue;
            }
            if (run >= 5)
                score += 3 + (run - 5);
            run = 1;
        }
        static constexpr bool finder[] = { true, false, true, true, true, false, true };
        for (int i = 0; i + 7 <= size; ++i)
        {
            bool matches = true;
            for (int j = 0; j < 7 && matches; ++j)
                matches = module (i + j) == finder[j];
            if (! matches)
                continue;
            // Positions outside the symbol count as light, since the quiet zone surrounds it. A
            // pattern with light on both sides still costs 40 once.
            const auto lightRun = [&] (int from, int to) {
                for (int j = from; j < to; ++j)
                    if (j >= 0 && j < size && module (j))
                        return false;
                return true;
            };
            if (lightRun (i - 4, i) || lightRun (i + 7, i + 11))
                score += 40;
        }
        return score;
    }

    // size must stay declared before the vectors, whose lengths are computed from it.
    int size;
    std::vector<bool> dark, function;
};
} // namespace

QrCode makeQrCode (const std::string& text)
{
    const Version* chosen = nullptr;
    for (const auto& v : versions)
        if (v.dataCodewords * 8 > 8 * (int) text.size() + 12)
        {
            chosen = &v;
            break;
        }
    if (chosen == nullptr)
        return {};

    auto codewords = dataCodewords (text, chosen->dataCodewords);
    const auto ec = errorCorrection (codewords, chosen->ecCodewords);
    codewords.insert (codewords.end(), ec.begin(), ec.end());

    Grid base (17 + 4 * chosen->number);
    base.drawFunctionPatterns (chosen->number);
    base.placeCodewords (codewords);

    Grid best = base;
    long bestScore = -1;
    for (int mask = 0; mask < 8; ++mask)
    {
        // Every mask starts from the unmasked base. The format bits are drawn before scoring
        // because they name the mask and count in its penalty.
        Grid candidate = base;
        candidate.applyMask (mask);
        candidate.drawQrFormatBits (mask);
        const long score = candidate.penalty();
        // Strictly less, so the lowest mask number wins a tie.
        if (bestScore < 0 || score < bestScore)
        {
            best = candidate;
            bestScore = score;
        }
    }
    return best.result();
}
} // namespace dusker
