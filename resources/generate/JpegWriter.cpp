// JPEG encoding for the generator through libjpeg, so that the choice between a baseline
// and a progressive file is ours and not an image plugin's.
#include "Artwork.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

struct TEncoderErrors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void StopEncoding(j_common_ptr info)
{
    auto* errors = reinterpret_cast<TEncoderErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Compresses packed RGB rows into a malloc'ed buffer; nothing with a destructor lives here,
// since libjpeg reports errors by jumping back to the setjmp below.
bool Compress(const unsigned char* rgb, int width, int height, int quality, bool progressive,
              unsigned char** output, unsigned long* outputSize, TEncoderErrors* errors)
{
    jpeg_compress_struct info{};
    info.err = jpeg_std_error(&errors->pub);
    errors->pub.error_exit = StopEncoding;
    if (setjmp(errors->jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, output, outputSize);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Full-resolution chroma: the pictures are small and have thin coloured lines.
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb + std::size_t(info.next_scanline) * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

QString WriteJpeg(const QImage& image, const QString& path, int quality, bool progressive)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::vector<unsigned char> packed(std::size_t(rgb.width()) * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y)
        std::copy_n(rgb.constScanLine(y), rgb.width() * 3, packed.data() + std::size_t(y) * rgb.width() * 3);

    TEncoderErrors errors{};
    unsigned char* encoded = nullptr;
    unsigned long encodedSize = 0;
    const bool ok = Compress(packed.data(), rgb.width(), rgb.height(), quality, progressive, &encoded,
                             &encodedSize, &errors);
    QString failure;
    if (!ok) {
        failure = QString::fromLocal8Bit(errors.message);
    } else {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(reinterpret_cast<const char*>(encoded), qint64(encodedSize)) != qint64(encodedSize))
            failure = file.errorString();
    }
    std::free(encoded);
    return failure;
}
