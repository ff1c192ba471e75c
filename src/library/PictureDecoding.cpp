/*
 * Recognises a picture by its first bytes and passes it to the PNG, JPEG or GIF decoder, which
 * returns a software ARGB image or an invalid one. The decoders check the pixel count from the
 * header before they allocate the image. libpng and giflib report failure through return values,
 * while libjpeg leaves through a long jump, so its decode is split into steps that each set their
 * own jump point. Decoder state lives on the stack of one call, and nothing is shared between
 * calls.
 */
#include "library/PictureDecoding.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <vector>

namespace dusker
{
namespace
{
// libpng's simplified reader keeps its own jump buffer: an error ends the read with 0.
juce::Image decodePng (const void* data, size_t size, juce::int64 maxPixels)
{
    png_image png {};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory (&png, data, size) == 0)
        return {};
    // The product is taken in 64 bits: 65536 x 65536 gives 4294967296, where 32 bits would wrap to
    // 0 and pass. The width bound keeps a row of four-byte pixels within an int.
    if (png.width == 0 || png.height == 0 || (juce::int64) png.width * png.height > maxPixels
        || png.width > (png_uint_32) std::numeric_limits<int>::max() / 4)
    {
        // The header read succeeded, so libpng holds state that this early exit has to release.
        png_image_free (&png);
        return {};
    }
    png.format = PNG_FORMAT_BGRA; // JUCE's ARGB layout in memory on little-endian machines
    juce::Image image (juce::Image::ARGB, (int) png.width, (int) png.height, false, juce::SoftwareImageType());
    bool read = false;
    {
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
        // libpng counts the row stride in components; with four one-byte components a pixel that
        // equals JUCE's stride in bytes.
        read = png_image_finish_read (&png, nullptr, pixels.data, pixels.lineStride, nullptr) != 0;
        // libpng delivers straight alpha but JUCE's ARGB pixels are premultiplied: white at alpha
        // 128 must end with colour values of about half.
        if (read)
            for (int y = 0; y < pixels.height; ++y)
                for (int x = 0; x < pixels.width; ++x)
                    reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y))->premultiply();
    }
    png_image_free (&png);
    return read ? image : juce::Image();
}

// libjpeg's error handler must not return: it jumps back to the call that set the buffer.
// The functions that set it hold only plain locals, so the jump skips no destructor.
struct JpegError
{
    // Must stay the first member: libjpeg knows only this part, and leaveDecode casts its address
    // back to the whole JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void leaveDecode (j_common_ptr info)
{
    // The 1 comes back as the result of setjmp and sends that function down its failure branch.
    std::longjmp (reinterpret_cast<JpegError*> (info->err)->jump, 1);
}

// Drops the messages libjpeg would print to stderr. A mere warning does not end the decode.
void keepQuiet (j_common_ptr) {}

// Lives in decodeJpeg's frame, outside the functions that call setjmp, so its contents are still
// defined after a jump. It must not be copied, since info.err points into its own error member.
struct JpegDecode
{
    jpeg_decompress_struct info {};
    JpegError error {};
    // Set once libjpeg's create call has returned; decodeJpeg destroys the decompressor only then.
    bool created = false;
};

bool startJpeg (JpegDecode& d, const void* data, size_t size, juce::int64 maxPixels)
{
    // The handlers and the jump point have to be in place before the create call, which can
    // already raise an error.
    d.info.err = jpeg_std_error (&d.error.manager);
    d.error.manager.error_exit = leaveDecode;
    d.error.manager.output_message = keepQuiet;
    if (setjmp (d.error.jump) != 0)
        return false;
    jpeg_create_decompress (&d.info);
    d.created = true;
    jpeg_mem_src (&d.info, static_cast<const unsigned char*> (data), (unsigned long) size);
    if (jpeg_read_header (&d.info, TRUE) != JPEG_HEADER_OK)
        return false;
    if (d.info.image_width == 0 || d.info.image_height == 0
        || (juce::int64) d.info.image_width * d.info.image_height > maxPixels)
        return false;
    // Set between the header read, which picks a default, and the start, which fixes the
    // conversion. The alpha byte is filled with 255, so these rows need no premultiplying.
    d.info.out_color_space = JCS_EXT_BGRA;
    return jpeg_start_decompress (&d.info) != 0;
}

bool readJpegRows (JpegDecode& d, juce::uint8* pixels, int lineStride)
{
    // The jump point of startJpeg died when that function returned, so a new one is set before
    // libjpeg is called again.
    if (setjmp (d.error.jump) != 0)
        return false;
    while (d.info.output_scanline < d.info.output_height)
    {
        JSAMPROW row = pixels + (size_t) d.info.output_scanline * (size_t) lineStride;
        if (jpeg_read_scanlines (&d.info, &row, 1) != 1)
            return false;
    }
    jpeg_finish_decompress (&d.info);
    return true;
}

juce::Image decodeJpeg (const void* data, size_t size, juce::int64 maxPixels)
{
    JpegDecode d;
    juce::Image image;
    bool read = false;
    // Rows go straight into four-byte pixels, so another component count is refused before any row
    // is written.
    if (startJpeg (d, data, size, maxPixels) && d.info.output_components == 4)
    {
        image = juce::Image (juce::Image::ARGB, (int) d.info.output_width, (int) d.info.output_height, false,
                             juce::SoftwareImageType());
        // Created here and not in readJpegRows, where a jump would skip its destructor.
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
        read = readJpegRows (d, pixels.data, pixels.lineStride);
    }
    // Runs after a failed start or a failed row as well, to release libjpeg's memory.
    if (d.created)
        jpeg_destroy_decompress (&d.info);
    return read ? image : juce::Image();
}

// giflib reads through a callback; this one hands out the bytes in memory and no more.
struct GifSource
{
    const GifByteType* data;
    size_t size;
    size_t at = 0;
};

int readGifBytes (GifFileType* gif, GifByteType* out, int wanted)
{
    auto& source = *static_cast<GifSource*> (gif->UserData);
    // Since at never passes size, the subtraction cannot wrap. With 10 bytes left and 16 wanted
    // this gives 10, and giflib takes the short count as a read error.
    const auto n = std::min ((size_t) std::max (wanted, 0), source.size - source.at);
    std::memcpy (out, source.data + source.at, n);
    source.at += n;
    return (int) n;
}

// Skips an extension's blocks; the transparent index of a graphic control block, else keeps it.
bool readGifExtension (GifFileType& gif, int& transparent)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension (&gif, &code, &block) == GIF_ERROR)
        return false;
    // block[0] is the block's length, so block[4] exists when it is at least 4. Bit 0 of block[1]
    // says whether the index in block[4] applies; a control block without it clears an earlier
    // index to -1.
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4)
        transparent = (block[1] & 1) != 0 ? block[4] : -1;
    // The blocks are read to the end, or the next record would be looked for in the middle of this
    // extension.
    while (block != nullptr)
        if (DGifGetExtensionNext (&gif, &block) == GIF_ERROR)
            return false;
    return true;
}

// The first frame at its own size, as JUCE's loader gave it. Its size is checked before
// anything is allocated for it: the screen size in the header says nothing about the frame's.
juce::Image readGifFrame (GifFileType& gif, juce::int64 maxPixels, int transparent)
{
    if (DGifGetImageDesc (&gif) == GIF_ERROR)
        return {};
    const auto& desc = gif.Image;
    // The frame's own colour table goes before the screen's.
    const auto* colours = desc.ColorMap != nullptr ? desc.ColorMap : gif.SColorMap;
    if (desc.Width <= 0 || desc.Height <= 0 || (juce::int64) desc.Width * desc.Height > maxPixels || colours == nullptr)
        return {};
    // Cleared to transparent, so pixels skipped below stay transparent.
    juce::Image image (juce::Image::ARGB, desc.Width, desc.Height, true, juce::SoftwareImageType());
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    std::vector<GifPixelType> line ((size_t) desc.Width);
    // An interlaced frame comes in four passes over the rows.
    static constexpr int firstRow[] = { 0, 4, 2, 1 }, rowStep[] = { 8, 8, 4, 2 };
    // With 10 interlaced rows the passes fill 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
    const int passes = desc.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (int y = desc.Interlace ? firstRow[pass] : 0; y < desc.Height; y += desc.Interlace ? rowStep[pass] : 1)
        {
            if (DGifGetLine (&gif, line.data(), desc.Width) == GIF_ERROR)
                return {};
            auto* row = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (y));
            for (int x = 0; x < desc.Width; ++x)
                if (const int index = line[(size_t) x]; index != transparent && index < colours->ColorCount)
                {
                    const auto& c = colours->Colors[index];
                    row[x] = juce::PixelARGB (255, c.Red, c.Green, c.Blue);
                }
        }
    return image;
}

juce::Image decodeGif (const void* data, size_t size, juce::int64 maxPixels)
{
    GifSource source { static_cast<const GifByteType*> (data), size };
    int error = 0;
    GifFileType* gif = DGifOpen (&source, readGifBytes, &error);
    if (gif == nullptr)
        return {};
    juce::Image image;
    // Carried from a control extension to the image after it; -1 matches no pixel value.
    int transparent = -1;
    for (GifRecordType type; DGifGetRecordType (gif, &type) != GIF_ERROR && type != TERMINATE_RECORD_TYPE;)
    {
        if (type == IMAGE_DESC_RECORD_TYPE)
        {
            image = readGifFrame (*gif, maxPixels, transparent);
            break;
        }
        if (type == EXTENSION_RECORD_TYPE && ! readGifExtension (*gif, transparent))
            break;
    }
    DGifCloseFile (gif, &error);
    return image;
}

bool startsWith (const void* data, size_t size, const char* magic, size_t length)
{
    return size >= length && std::memcmp (data, magic, length) == 0;
}
} // namespace

juce::Image decodePicture (const void* data, size_t size, juce::int64 maxPixels)
{
    if (data == nullptr)
        return {};
    if (startsWith (data, size, "\x89PNG\r\n\x1a\n", 8))
        return decodePng (data, size, maxPixels);
    if (startsWith (data, size, "\xff\xd8", 2))
        return decodeJpeg (data, size, maxPixels);
    // Ten bytes cover the signature and the two 16-bit screen sizes read below.
    if (size >= 10 && (startsWith (data, size, "GIF87a", 6) || startsWith (data, size, "GIF89a", 6)))
    {
        const auto* p = static_cast<const juce::uint8*> (data);
        // The sizes are little-endian: bytes 0x40 0x01 make 320. An oversized screen is refused
        // before giflib opens the data.
        if ((juce::int64) (p[6] | p[7] << 8) * (p[8] | p[9] << 8) > maxPixels)
            return {};
        return decodeGif (data, size, maxPixels);
    }
    return {};
}

juce::Image decodePictureFile (const juce::File& file, juce::int64 maxBytes, juce::int64 maxPixels)
{
    juce::MemoryBlock data;
    // The size is compared before loading, so an oversized file never reaches memory.
    if (! file.existsAsFile() || file.getSize() > maxBytes || ! file.loadFileAsData (data))
        return {};
    return decodePicture (data.getData(), data.getSize(), maxPixels);
}
} // namespace dusker
