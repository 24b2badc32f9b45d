#include "base64_text.h"

#include <QByteArray>

namespace tavrel::workbench {

namespace {

QByteArray ByteArrayOf(std::string_view bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

std::string Base64Text(std::string_view bytes)
{
    return ByteArrayOf(bytes).toBase64().toStdString();
}

std::optional<std::string> BytesOfBase64(std::string_view text)
{
    const QByteArray encoded = ByteArrayOf(text);
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    // Qt reads some texts that are not canonical (padded-out bits that are not zero, padding
    // left out); a text is taken only when it is the one encoding of its bytes.
    if (!decoded || decoded.decoded.toBase64() != encoded) {
        return std::nullopt;
    }
    return decoded.decoded.toStdString();
}

} // namespace tavrel::workbench
