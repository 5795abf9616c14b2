#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <random>

/// Random texts built from the pieces the program's readers look for (separators, prefixes,
/// extensions, tags, digits) mixed with plain and unusual characters, so that most inputs come
/// close to valid ones and hit the readers' edges.
class InputGenerator {
public:
    explicit InputGenerator(uint32_t seed, QStringList pieces = {})
        : m_random(seed), m_pieces(std::move(pieces)) {}

    int below(int bound) { return static_cast<int>(m_random() % static_cast<uint32_t>(bound)); }
    bool chance(int percent) { return below(100) < percent; }

    /// Up to `maxParts` parts, each a listed piece, a number or a few odd characters.
    QString text(int maxParts) {
        QString out;
        const int parts = below(maxParts + 1);
        for (int i = 0; i < parts; ++i) {
            const int kind = below(10);
            if (kind < 4 && !m_pieces.isEmpty())
                out += m_pieces[below(static_cast<int>(m_pieces.size()))];
            else if (kind < 7)
                out += number();
            else
                out += oddCharacters();
        }
        return out;
    }

    /// A number as text: whole, negative, decimal, huge, with spaces or an exponent.
    QString number() {
        switch (below(8)) {
            case 0:
                return QString::number(below(2000) - 1000);
            case 1:
                return QString::number(static_cast<double>(below(1000000)) / 1000.0);
            case 2:
                return QStringLiteral(" %1 ").arg(below(1024));
            case 3:
                return QStringLiteral("1e%1").arg(below(400));
            case 4:
                return QStringLiteral("99999999999999999999");
            case 5:
                return QStringLiteral("-%1.5").arg(below(5));
            default:
                return QString::number(below(800));
        }
    }

    /// Characters that readers trip on: quotes, separators, controls, accents, surrogates.
    QString oddCharacters() {
        static const QString odd[] = {
            QStringLiteral("'"),          QStringLiteral(","),
            QStringLiteral(";"),          QStringLiteral(" "),
            QStringLiteral("\r"),         QStringLiteral("\n"),
            QStringLiteral("\t"),         QString(QChar(0)),
            QStringLiteral("\\"),         QStringLiteral("/"),
            QStringLiteral("."),          QStringLiteral("<"),
            QStringLiteral(">"),          QStringLiteral("-"),
            QStringLiteral("é"),          QStringLiteral("日"),
            QStringLiteral("\U0001F3B5"), QString(QChar(0xD800)),
            QStringLiteral("x"),          QStringLiteral("ABC"),
        };
        return odd[below(static_cast<int>(std::size(odd)))];
    }

    /// Raw bytes: mostly the UTF-8 of `text`, sometimes cut or with bytes that are no UTF-8.
    QByteArray bytes(int maxParts) {
        QByteArray out = text(maxParts).toUtf8();
        if (chance(20) && !out.isEmpty()) out.chop(below(static_cast<int>(out.size())) + 1);
        if (chance(20)) out.insert(below(static_cast<int>(out.size()) + 1), "\xff\xfe\xc3");
        return out;
    }

private:
    std::mt19937 m_random;
    QStringList m_pieces;
};
