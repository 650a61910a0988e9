#pragma once
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <optional>
#include <tuple>
#include <string>

// The stored text of every date: "d.m.yyyy", a blank, then "H:MM" or one of
// the daytime words. Day, month and hour carry no leading zero; the text is in
// local time, without seconds. A RecordDate is one such text read once, with
// what it says; the static functions read texts on the spot.
class RecordDate {
public:
    static constexpr const char* MORNING = "Morgen";
    static constexpr const char* NOON = "Mittag";
    static constexpr const char* EVENING = "Abend";
    static constexpr const char* NIGHT = "Nacht";

    // The pieces of a record date text.
    struct Parts {
        int day = 1, month = 1, year = 2000;
        std::string time;  // the time part exactly as written: "9:07" or "Abend"
        bool clock = false;  // true: the time part is a clock time
        int hour = 0, minute = 0;  // the clock time; 0:00 for a daytime word
    };

    // "5.3.2013 9:07", or with a time text "5.3.2013 Abend".
    static std::string format(const QDateTime& date, const std::optional<std::string>& time = std::nullopt);
    // Splits a record date text; none when it has no blank, a date part that is
    // not three numbers, or a clock time that is not H:MM within the day.
    static std::optional<Parts> parse(const std::string& text);

    // The clock hour a daytime word counts as when records are ordered
    // (Morgen 8, Mittag 12, Abend 18, Nacht 22); none for any other text.
    static std::optional<int> daytimeHour(const std::string& word);
    // The moment a record date text stands for when ordering: a daytime word
    // counts as its hour, any other word as 0:00. None for an unreadable text
    // or a day the calendar does not have.
    static std::optional<QDateTime> moment(const std::string& text);
    // Orders two record date texts by their moments: negative when `a` comes
    // first, 0 when equal, positive otherwise. Unreadable texts come before
    // every readable one and equal each other.
    static int compare(const std::string& a, const std::string& b);
    // What compare() orders by (year, month, day, hour, minute); none for an
    // unreadable text, which std::optional puts first. Sorting many records
    // computes it once per record.
    using SortKey = std::optional<std::tuple<int, int, int, int, int>>;
    static SortKey sortKey(const std::string& text);
    static bool earlier(const std::string& a, const std::string& b) { return compare(a, b) < 0; }

    // What a date row restored from a stored text holds: the date with the
    // clock time of the text (0:00 for a daytime word), and the time part as
    // stored, which the row shows and writes back unchanged.
    struct Restored {
        QDateTime date;
        std::string time;
    };
    static std::optional<Restored> restore(const std::string& text);

    // The text read: an unreadable one is kept as it is and says no day.
    RecordDate() = default;
    explicit RecordDate(std::string text);
    const std::string& text() const { return _text; }
    // Its pieces; none for an unreadable text.
    const std::optional<Parts>& parts() const { return _parts; }
    // Its calendar day; none for an unreadable text or a day the calendar does not have.
    std::optional<QDate> day() const;
    // The moment it stands for when ordering (as moment(text)).
    std::optional<QDateTime> moment() const;
    // The heading over its day ("5. März 2014"); an unreadable text gives its date part.
    std::string heading() const;
    // The time part as stored ("9:30", "Abend"): the text after the first blank.
    std::string timeText() const;
    // Calendar days from `earlier`'s day to this one's (negative when it lies
    // after); none when either has no day.
    std::optional<qint64> daysSince(const RecordDate& earlier) const;

    // Month texts, month 1 to 12: "Jan." ... "Dez." and "Januar" ... "Dezember".
    static std::string monthAbbreviation(int month);
    static std::string monthName(int month);

    // "5. Januar 2013": the heading over the records of one day, full month name.
    static std::string dayHeading(const QDate& day);
    // "5. Jan. 2013": the date row's date, abbreviated month.
    static std::string dateLabel(const QDate& day);
    // "9.07": the date row's fresh clock time.
    static std::string clockLabel(const QTime& time);
    // "9:07": the clock time of a record date text.
    static std::string clockText(const QTime& time);

private:
    std::string _text;
    std::optional<Parts> _parts;
};
