/*
 * Describes a list of notification texts, each with an id and a number of hours, so that designer
 * data can hold them. The enum of ids is nested in the class, and its text names follow in an
 * EnumNames table.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/assets/Color.h"
#include "engine/assets/TypeBuilder.h"

namespace brickfall {

// Timed local-notification texts; the game reads none of it at run time.
class NotificationSettingsBase {
public:
    // Numbering starts at 0, so the stored number is one less than the day in the name: Day7 is 6.
    enum class NotificationIdEnum : int { Day1 = 0, Day2, Day3, Day4, Day5, Day6, Day7 };

    struct TimedNotificationData {
        NotificationIdEnum notificationId = NotificationIdEnum::Day1;
        std::string Text;
        int HoursToNotify = 0;
        static void Describe(TypeBuilder<TimedNotificationData>& type) {
            type.Field("notificationId", &TimedNotificationData::notificationId)
                .Field("Text", &TimedNotificationData::Text)
                .Field("HoursToNotify", &TimedNotificationData::HoursToNotify);
        }
    };

    std::vector<TimedNotificationData> notificationData;

    static void Describe(TypeBuilder<NotificationSettingsBase>& type) {
        type.Field("notificationData", &NotificationSettingsBase::notificationData);
    }
};

// A specialization of a namespace-level template can't be declared inside a class, so the table
// for the nested enum has to stand out here.
template <>
struct EnumNames<NotificationSettingsBase::NotificationIdEnum> {
    using Id = NotificationSettingsBase::NotificationIdEnum;
    static constexpr std::pair<Id, std::string_view> entries[] = {
        {Id::Day1, "Day1"}, {Id::Day2, "Day2"}, {Id::Day3, "Day3"}, {Id::Day4, "Day4"},
        {Id::Day5, "Day5"}, {Id::Day6, "Day6"}, {Id::Day7, "Day7"}};
};

}  // namespace brickfall
