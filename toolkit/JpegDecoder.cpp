#include "JpegDecoder.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>  // jpeglib.h uses FILE and size_t without including their headers

#include <jpeglib.h>

namespace {

// More than any picture of the program needs by far; a damaged header claiming a huge
// size is refused before memory is reserved for it.
constexpr quint64 kMaxPixels = quint64(1) << 26;

// libjpeg reports a fatal error by calling error_exit, which must not return: we jump back
// to the setjmp of the decoding step in progress, which then reports failure.
struct TJpegErrors {
    jpeg_error_mgr pub;  // first, so that libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void StopDecoding(j_common_ptr info)
{
    auto* errors = reinterpret_cast<TJpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Level -1 is a warning: corrupt entropy-coded data, or data that ends early (libjpeg then
// pretends the file ended there and leaves the rest of the picture grey). A picture is
// shown whole or not at all, so a warning stops the decoding like an error. Higher levels
// are trace messages and are ignored.
void OnLibjpegMessage(j_common_ptr info, int level)
{
    if (level < 0)
        StopDecoding(info);
}

struct TDecoding {
    jpeg_decompress_struct info;
    TJpegErrors errors;
};

// The two steps below are the only frames between a setjmp and a possible longjmp. They
// hold no C++ object with a destructor, so a jump skips no clean-up; the caller releases
// libjpeg's state with jpeg_destroy_decompress whichever way they end.

// Reads the header and prepares output as 8-bit RGB or grey.
bool StartDecoding(TDecoding* decoding, const QByteArray* data)
{
    if (setjmp(decoding->errors.jump))
        return false;
    jpeg_create_decompress(&decoding->info);
    jpeg_mem_src(&decoding->info, reinterpret_cast<const unsigned char*>(data->constData()),
                 static_cast<unsigned long>(data->size()));
    jpeg_read_header(&decoding->info, TRUE);
    decoding->info.out_color_space =
        decoding->info.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&decoding->info);
    return true;
}

// Decodes all rows into `bits`, rows `stride` bytes apart, and finishes the picture.
bool ReadRows(TDecoding* decoding, unsigned char* bits, qsizetype stride)
{
    if (setjmp(decoding->errors.jump))
        return false;
    jpeg_decompress_struct* info = &decoding->info;
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = bits + qsizetype(info->output_scanline) * stride;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

}  // namespace

QImage DecodeJpeg(const QByteArray& data, QString* error)
{
    TDecoding decoding{};
    decoding.info.err = jpeg_std_error(&decoding.errors.pub);
    decoding.errors.pub.error_exit = StopDecoding;
    decoding.errors.pub.emit_message = OnLibjpegMessage;

    QImage image;
    QString failure;
    if (!StartDecoding(&decoding, &data)) {
        failure = QString::fromLocal8Bit(decoding.errors.message);
    } else {
        const jpeg_decompress_struct& info = decoding.info;
        const bool grey = info.out_color_space == JCS_GRAYSCALE;
        if (quint64(info.output_width) * info.output_height > kMaxPixels) {
            failure = QStringLiteral("JPEG picture too large: %1 x %2")
                          .arg(info.output_width)
                          .arg(info.output_height);
        } else {
            image = QImage(int(info.output_width), int(info.output_height),
                           grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
            if (image.isNull())
                failure = QStringLiteral("Not enough memory for a JPEG picture");
            else if (!ReadRows(&decoding, image.bits(), image.bytesPerLine()))
                failure = QString::fromLocal8Bit(decoding.errors.message);
        }
    }
    jpeg_destroy_decompress(&decoding.info);

    if (!failure.isEmpty()) {
        SetError(error, failure);
        return QImage();
    }
    return image;
}

QImage LoadJpeg(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
        return QImage();
    }
    QString failure;
    QImage image = DecodeJpeg(file.readAll(), &failure);
    if (image.isNull())
        SetError(error, QStringLiteral("%1: %2").arg(path, failure));
    return image;
}
