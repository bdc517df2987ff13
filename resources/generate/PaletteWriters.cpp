// Writers for palette pictures whose files Qt does not write the way we need them:
// - PNG with fewer than eight bits per pixel (Qt always stores eight): the application icon
//   is a true 16-colour picture, four bits per pixel;
// - one-bit BMP with defined row padding (Qt's writer leaves the padding bytes of each row
//   uninitialised, so the file would change from one run to the next).
#include "Artwork.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace {

quint32 Crc32(const QByteArray& bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> entries{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : bytes)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void AppendBigEndian(QByteArray* out, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out->append(char((value >> shift) & 0xFF));
}

void AppendLittleEndian(QByteArray* out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out->append(char((value >> (8 * i)) & 0xFF));
}

QString WriteFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return file.errorString();
    return QString();
}

void AppendChunk(QByteArray* png, const char* type, const QByteArray& data)
{
    AppendBigEndian(png, quint32(data.size()));
    const QByteArray typed = QByteArray(type) + data;
    png->append(typed);
    AppendBigEndian(png, Crc32(typed));
}

}  // namespace

QString WritePalettePng(const QImage& image, const QString& path, int bitsPerPixel)
{
    if (image.format() != QImage::Format_Indexed8 || image.colorCount() > (1 << bitsPerPixel))
        return QStringLiteral("the picture does not fit %1 bits per pixel").arg(bitsPerPixel);

    QByteArray header;
    AppendBigEndian(&header, quint32(image.width()));
    AppendBigEndian(&header, quint32(image.height()));
    header.append(char(bitsPerPixel)).append(char(3)).append(3, char(0));  // palette, no interlace

    QByteArray palette, alpha;
    bool transparent = false;
    for (QRgb colour : image.colorTable()) {
        palette.append(char(qRed(colour))).append(char(qGreen(colour))).append(char(qBlue(colour)));
        alpha.append(char(qAlpha(colour)));
        transparent |= qAlpha(colour) != 255;
    }

    // Rows with filter type 0, pixels packed from the high bits of each byte.
    QByteArray rows;
    const int perByte = 8 / bitsPerPixel;
    for (int y = 0; y < image.height(); ++y) {
        rows.append(char(0));
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); x += perByte) {
            quint8 packed = 0;
            for (int k = 0; k < perByte; ++k) {
                const quint8 index = x + k < image.width() ? line[x + k] : 0;
                packed |= quint8(index << (8 - bitsPerPixel * (k + 1)));
            }
            rows.append(char(packed));
        }
    }

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(&png, "IHDR", header);
    AppendChunk(&png, "PLTE", palette);
    if (transparent)
        AppendChunk(&png, "tRNS", alpha);
    // qCompress gives a zlib stream after a four-byte length of its own.
    AppendChunk(&png, "IDAT", qCompress(rows, 9).mid(4));
    AppendChunk(&png, "IEND", QByteArray());

    return WriteFile(path, png);
}

QString WriteMonoBmp(const QImage& image, const QString& path)
{
    const QImage mono = image.convertToFormat(QImage::Format_Mono);
    const int rowBytes = (mono.width() + 31) / 32 * 4;
    const quint32 pixelOffset = 14 + 40 + 2 * 4;
    const quint32 pixelBytes = quint32(rowBytes) * quint32(mono.height());

    QByteArray bmp("BM");
    AppendLittleEndian(&bmp, pixelOffset + pixelBytes, 4);
    AppendLittleEndian(&bmp, 0, 4);
    AppendLittleEndian(&bmp, pixelOffset, 4);
    // BITMAPINFOHEADER: size, width, height (positive: rows stored bottom-up), planes,
    // bits per pixel, no compression, image size, 96 dpi both ways, colours used and important.
    for (quint32 field : {40u, quint32(mono.width()), quint32(mono.height())})
        AppendLittleEndian(&bmp, field, 4);
    AppendLittleEndian(&bmp, 1, 2);
    AppendLittleEndian(&bmp, 1, 2);
    for (quint32 field : {0u, pixelBytes, 3780u, 3780u, 2u, 2u})
        AppendLittleEndian(&bmp, field, 4);
    for (int i = 0; i < 2; ++i) {
        const QRgb colour = mono.color(i);
        bmp.append(char(qBlue(colour))).append(char(qGreen(colour))).append(char(qRed(colour))).append(char(0));
    }
    // Format_Mono keeps the leftmost pixel in the highest bit, as BMP does; the bits past
    // the right edge are cleared.
    const int fullBytes = mono.width() / 8, tailBits = mono.width() % 8;
    for (int y = mono.height() - 1; y >= 0; --y) {
        QByteArray row(rowBytes, char(0));
        const uchar* line = mono.constScanLine(y);
        std::copy_n(line, fullBytes, row.begin());
        if (tailBits > 0)
            row[fullBytes] = char(line[fullBytes] & (0xFF00 >> tailBits));
        bmp.append(row);
    }
    return WriteFile(path, bmp);
}
