/*
 * Holds the main window's menus, menu commands and tool buttons as static tables that TFMain reads
 * to build its menu bar and tool bar. A command's menu field indexes MainMenus(), and its name
 * becomes the action's objectName, which the bindings and the tool buttons look up. Each table's
 * order is the order on screen.
 */
#include "ui/main/MainCommands.h"

namespace horalis {

// Returns a reference to a function-local static array, built on the first call, so callers can
// loop over it with its size known at compile time.
const MainMenu (&MainMenus())[kMainMenuCount] {
    // The initialiser must hold exactly kMainMenuCount entries: more fail to compile, and fewer
    // leave zero-filled entries with null names and captions.
    static const MainMenu menus[kMainMenuCount] = {
        {"MenuSettings", "&Настройка"}, {"MenuData", "&Данни"},  {"MenuTables", "&Разписание"},
        {"MenuReports", "&Справки"},    {"MenuPrint", "&Печат"}, {"MenuExport", "&Експорт"},
    };
    return menus;
}

const MainCommand (&MainCommands())[kMainCommandCount] {
    // Entries are grouped by menu index 0 to 5 because TFMain adds each action to its menu in
    // table order, and separatorBefore puts a separator line above the item. The 39 entries match
    // kMainCommandCount, and each name is distinct, which the lookups by objectName rely on.
    static const MainCommand commands[kMainCommandCount] = {
        {0, "CmSettings", "За училището...", nullptr, false},
        {0, "CmEnvironment", "Настройка на работната среда...", nullptr, false},
        {0, "CmInterface", "Настройка на интерфейса...", nullptr, false},
        {0, "CmCulturalGroupsColors", "Оцветяване по Наредба No 10...", nullptr, false},
        {0, "CmYearHalf", "1 срок / 2 срок", nullptr, true},
        {0, "CmAbout", "За продукта...", nullptr, true},
        {0, "CmExit", "Изход", "Alt+F4", true},
        {1, "CmNew", "Нов запис...", nullptr, false},
        {1, "CmEdit", "Редактиране...", nullptr, false},
        {1, "CmDelete", "Изтриване...", nullptr, false},
        {1, "CmFind", "Търсене...", nullptr, false},
        {1, "CmSubjectsBlocking", "Изисквания към предметите (групово)...", nullptr, true},
        {1, "CmSubjectGroups", "Несъвместими предмети...", nullptr, false},
        {1, "CmSubjectRooms", "Кабинети за предметите (групово)...", nullptr, false},
        {1, "CmCheckData", "Проверка на данните...", nullptr, true},
        {1, "CmScolmarImport", "Прехвърляне на данни от Scolmar L/Pro...", nullptr, true},
        {2, "CmEditStartTables", "Начално ръчно планиране...", nullptr, false},
        {2, "CmPlanSubject", "Начално планиране на предмет (групово)...", nullptr, false},
        {2, "CmCreateFinalTables", "Начално автоматично подреждане...", nullptr, true},
        {2, "CmOptimizeClassesTables", "Оптимизация на разписанието на паралелките...", nullptr,
         true},
        {2, "CmOptimizeTeachersTables", "Оптимизация на разписанието на учителите...", nullptr,
         false},
        {2, "CmPlanRooms", "Разпределяне по кабинети...", nullptr, true},
        {2, "CmEditFinalTables", "Ръчно редактиране (по паралелки)...", nullptr, true},
        {2, "CmExpertForm", "Ръчно редактиране (хоризонтална обща форма)...", nullptr, false},
        {2, "CmVerticalExpertForm", "Ръчно редактиране (вертикална обща форма)...", nullptr, false},
        {2, "CmMoveToArchive", "Запис на текущия вариант в архива...", nullptr, true},
        {2, "CmArchives", "Архив...", nullptr, false},
        {3, "CmClassesHours", "Часове по паралелки...", nullptr, false},
        {3, "CmTeachersHours", "Часове по учители...", nullptr, false},
        {3, "CmSubjectsRooms", "Разпределение по кабинети...", nullptr, false},
        {3, "CmShowTables", "Разглеждане на разписанията...", nullptr, true},
        {4, "CmPrintHoralis", "Отпечатване на разписанието...", nullptr, false},
        {4, "CmPrintCurrentTable", "Отпечатване на текущата таблица...", nullptr, false},
        {4, "CmPrinter", "Избор на принтер...", nullptr, true},
        {5, "CmSendHoralisToExcel", "Експорт на разписанието в Excel...", nullptr, false},
        {5, "CmSendHoralisToWord", "Експорт на разписанието в Word...", nullptr, false},
        {5, "CmSendToExcel", "Експорт на текущата таблица в Excel...", nullptr, true},
        {5, "CmSendToWord", "Експорт на текущата таблица в Word...", nullptr, false},
        {5, "CmZarivud", "Експорт на разписанието по дни в Excel...", nullptr, true},
    };
    return commands;
}

const ToolButtonCommand (&ToolButtons())[kToolButtonCount] {
    // Each command field names an entry of MainCommands(). TFMain::BuildTopPanel looks the action
    // up by that name and gives it the icon ToolGlyph(i), so an entry's position also chooses its
    // glyph and its flag in View().toolButtons.
    static const ToolButtonCommand buttons[kToolButtonCount] = {
        {"SpBtnNew", "CmNew", " Нов запис "},
        {"SpBtnEdit", "CmEdit", " Редактиране "},
        {"SpBtnDelete", "CmDelete", " Изтриване "},
        {"SpBtnFind", "CmFind", " Търсене "},
        {"SpBtnEditTables1", "CmEditStartTables", " Начално ръчно планиране "},
        {"SpBtnCreateFinalTables", "CmCreateFinalTables", " Начално автоматично подреждане "},
        {"SpBtnOptimizeClasses", "CmOptimizeClassesTables",
         " Оптимизация на разписанието на паралелките "},
        {"SpBtnOptimizeTeachers", "CmOptimizeTeachersTables",
         " Оптимизация на разписанието на учителите "},
        {"SpBtnEditTables3", "CmEditFinalTables", " Ръчно редактиране по паралелки "},
        {"SpBtnHorizontal", "CmExpertForm", " Ръчно редактиране (хоризонтална форма) "},
        {"SpBtnVertical", "CmVerticalExpertForm", " Ръчно редактиране (вертикална форма) "},
        {"SpBtnShowTables", "CmShowTables", " Разглеждане на разписанията "},
        {"SpBtnPrint", "CmPrintHoralis", " Отпечатване на разписанието "},
    };
    return buttons;
}

} // namespace horalis
