// Text between the window model and Qt: the model's texts are bytes shown one to one as
// Latin-1 characters, and back.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace ui::qt {

inline QString toQt(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

inline std::string fromQt(const QString& s) {
    const QByteArray bytes = s.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace ui::qt
