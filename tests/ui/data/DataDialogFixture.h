#pragma once
// The fixture of the entity dialog tests: a small school in memory (and in its data folder),
// real clicks on the buttons, and the message lines shown.
#include "data/Classes.h"
#include "data/ListRecords.h"
#include "data/ConfigFiles.h"
#include "data/Rooms.h"
#include "data/SchoolData.h"
#include "data/Subjects.h"
#include "data/Teachers.h"
#include "platform/Codec1251.h"
#include "ui/base/Text1251.h"

#include "tests/ui/UiFixture.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// Readable texts in the failure output.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace horalis::uitest {

inline std::string W(const char* utf8) {
    return Utf8ToCp1251(utf8);
}

template <size_t N> void Put(char (&field)[N], const char* utf8) {
    SetFixedText(field, W(utf8));
}

class DataDialogTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::filesystem::create_directories(folder / "Data");
        Lists().autoNumberSubjects = 0;
        Lists().autoNumberTeachers = 0;
        for (auto [number, name] : {std::pair{"7", "Математика"}, {"8", "Музика"}}) {
            SubjectRecord s{};
            Put(s.number, number);
            Put(s.name, name);
            s.colour = kNoColour;
            AddSubject(s, true);
        }
        for (const char* letter : {"а", "б"}) {
            ClassRecord c{};
            c.grade = 5;
            c.letter = static_cast<uint8_t>(W(letter)[0]);
            AddClass(c);
        }
        TeacherRecord t{};
        Put(t.number, "12");
        Put(t.name, "Иванова");
        t.colour = kNoColour;
        AddTeacher(t);
        RoomRecord r{};
        Put(r.number, "7");
        Put(r.name, "Кабинет");
        r.colour = kNoColour;
        AddRoom(r);
    }

    // The lines of every message shown since the last call, each message's lines joined by "/".
    QStringList TakeMessages() {
        QStringList texts;
        for (const MessageRecord& m : messages) texts << m.lines.join(QLatin1Char('/'));
        messages.clear();
        return texts;
    }
    static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    static void Type(QWidget* field, const QString& text) {
        if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->setText(text);
        if (auto* combo = qobject_cast<QComboBox*>(field)) combo->setEditText(text);
    }
};

// A field message for a caption: "Полето "X"/трябва да бъде попълнено.".
inline QString MustFill(const QString& caption) {
    return QStringLiteral("Полето \"%1\"/трябва да бъде попълнено.").arg(caption);
}
inline QString Invalid(const QString& caption) {
    return QStringLiteral("Невалидни данни/в поле \"%1\".").arg(caption);
}
inline QString Unstorable(const QString& character, const QString& caption) {
    return QStringLiteral("Знакът \"%1\" в поле \"%2\"/не може да бъде записан.")
        .arg(character, caption);
}

} // namespace horalis::uitest
