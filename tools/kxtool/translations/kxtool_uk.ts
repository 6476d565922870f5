<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA">
<context>
    <name>kxtool</name>
    <message>
        <source>  kxtool import BANK [-o SOURCE.yaml] [--pictures DIR] [--from gift|aiken|moodle]
                [--by-category N] [--language ru|uk|en] [--strict]
                                                     a GIFT, Aiken or Moodle XML bank into source
  kxtool export TEST.ktx|SOURCE.yaml --to gift|moodle -o FILE [--strict]
                                                     a test out to a question bank
</source>
        <translation>  kxtool import БАНК [-o ДЖЕРЕЛО.yaml] [--pictures ТЕКА] [--from gift|aiken|moodle]
                [--by-category N] [--language ru|uk|en] [--strict]
                                                     банк питань GIFT, Aiken або Moodle XML у джерело
  kxtool export ТЕСТ.ktx|ДЖЕРЕЛО.yaml --to gift|moodle -o ФАЙЛ [--strict]
                                                     тест у банк питань
</translation>
    </message>
    <message>
        <source>the time allowed is %1 seconds: the test would end as soon as it starts</source>
        <translation>на тест відведено %1 с: тест закінчиться, щойно почавшись</translation>
    </message>
    <message>
        <source>the threshold of mark %1 is %2%: no result can reach it</source>
        <translation>поріг оцінки %1 дорівнює %2%: його не досягти жодним результатом</translation>
    </message>
    <message>
        <source>the threshold of mark %1 (%2%) is above that of mark %3 (%4%): thresholds must rise from mark 3 to mark 5</source>
        <translation>поріг оцінки %1 (%2%) вищий за поріг оцінки %3 (%4%): пороги мають зростати від оцінки 3 до оцінки 5</translation>
    </message>
    <message>
        <source>the range ends at task %1, but the file holds %2 task lines: the program takes the range&apos;s last task for the number of tasks and would not open the file</source>
        <translation>діапазон закінчується завданням %1, а у файлі рядків завдань %2: програма вважає останнє завдання діапазону кількістю завдань і не відкриє файл</translation>
    </message>
    <message>
        <source>the test keeps a protocol, but its folder %1 cannot be written: the program would refuse to open the test</source>
        <translation>тест веде протокол, але до його теки %1 не можна записувати: програма відмовиться відкрити тест</translation>
    </message>
    <message>
        <source>region %1 &quot;%2&quot; reaches beyond its picture (%3 x %4 pixels): a click there is impossible</source>
        <translation>область %1 «%2» виходить за межі малюнка (%3 x %4 точок): клацнути там неможливо</translation>
    </message>
    <message>
        <source>the illustration &quot;%1&quot; is not a picture the program can show (use PNG, JPEG, GIF or BMP)</source>
        <translation>ілюстрація «%1» — не малюнок, який програма може показати (використовуйте PNG, JPEG, GIF або BMP)</translation>
    </message>
    <message>
        <source>the task has no question</source>
        <translation>у завдання немає питання</translation>
    </message>
    <message>
        <source>usage:
  kxtool pack SOURCE.yaml [-o TEST.ktx] [--per-line] build a test file (beside the source
                                                     when -o is left out)
  kxtool unpack TEST.ktx -o SOURCE.yaml              turn a test file back into source
  kxtool check TEST.ktx|SOURCE.yaml                  find what would stop or derail a test
  kxtool show FILE                                   report.kx, .sts, protocol .xlsx/.xls
  kxtool --version                                   print the version
</source>
        <translation>використання:
  kxtool pack ДЖЕРЕЛО.yaml [-o ТЕСТ.ktx] [--per-line]  зібрати файл тесту (поруч із
                                                       джерелом, якщо -o не задано)
  kxtool unpack ТЕСТ.ktx -o ДЖЕРЕЛО.yaml               перетворити файл тесту назад на джерело
  kxtool check ТЕСТ.ktx|ДЖЕРЕЛО.yaml                   знайти те, що зупинить або зіб&apos;є тест
  kxtool show ФАЙЛ                                     показати report.kx, файл .sts або протокол .xlsx/.xls
  kxtool --version                                     показати версію
</translation>
    </message>
    <message>
        <source>warning: the program opens only tests named *.ktx or *.kts</source>
        <translation>попередження: програма відкриває лише тести з назвами *.ktx або *.kts</translation>
    </message>
    <message>
        <source>(a name ending in a digit is read as a slide number)</source>
        <translation>(назва, що закінчується цифрою, читається як номер слайда)</translation>
    </message>
    <message>
        <source>wrote %1 (tasks: %2)</source>
        <translation>записано %1 (завдань: %2)</translation>
    </message>
    <message>
        <source>this file cannot be written as source without a change (its line ends or characters are not those the program writes); nothing was written</source>
        <translation>цей файл не можна записати як джерело без змін (його кінці рядків або символи не ті, що пише програма); нічого не записано</translation>
    </message>
    <message>
        <source>wrote %1</source>
        <translation>записано %1</translation>
    </message>
    <message>
        <source>cannot read the file (%1)</source>
        <translation>не вдається прочитати файл (%1)</translation>
    </message>
    <message>
        <source>not a test file: it needs a header line and an options line</source>
        <translation>не файл тесту: у ньому потрібні рядок заголовка і рядок параметрів</translation>
    </message>
    <message>
        <source>not a test file: line 1 is shorter than its 18-character prefix</source>
        <translation>не файл тесту: рядок 1 коротший за свій 18-символьний префікс</translation>
    </message>
    <message>
        <source>the range ends at task %1, but the test has %2 tasks; in a test file the range&apos;s last task is also the number of tasks, so the program would not open it. To ask from tasks %3 to %1 only, write conditions: [[%3, %1, COUNT]] and leave the range out</source>
        <translation>діапазон закінчується завданням %1, а завдань у тесті %2; у файлі тесту останнє завдання діапазону — це й кількість завдань, тому програма не відкриє такий тест. Щоб ставити лише завдання з %3 по %1, напишіть conditions: [[%3, %1, КІЛЬКІСТЬ]] і приберіть range</translation>
    </message>
    <message>
        <source>a region is one entry of four numbers: write regions: [[x1, y1, x2, y2]] or regions: [&quot;x1,y1,x2,y2&quot;]</source>
        <translation>область — це один елемент із чотирьох чисел: напишіть regions: [[x1, y1, x2, y2]] або regions: [&quot;x1,y1,x2,y2&quot;]</translation>
    </message>
    <message>
        <source>the file is damaged: it is too small to hold a result</source>
        <translation>файл пошкоджено: він замалий, щоб зберігати результат</translation>
    </message>
    <message>
        <source>the file is damaged: its record does not have five fields</source>
        <translation>файл пошкоджено: у його записі не п&apos;ять полів</translation>
    </message>
    <message>
        <source>the file is damaged: the date and time are unreadable</source>
        <translation>файл пошкоджено: дату й час не прочитати</translation>
    </message>
    <message>
        <source>Last test result</source>
        <translation>Результат останнього тестування</translation>
    </message>
    <message>
        <source>finished:      </source>
        <translation>закінчено:             </translation>
    </message>
    <message>
        <source>test:          </source>
        <translation>тест:                  </translation>
    </message>
    <message>
        <source>right answers: </source>
        <translation>правильних відповідей: </translation>
    </message>
    <message>
        <source>mark:          </source>
        <translation>оцінка:                </translation>
    </message>
    <message>
        <source>this is a test file, not a result file; use `kxtool check` to check it or `kxtool unpack` to read it</source>
        <translation>це файл тесту, а не файл результату; перевірте його командою `kxtool check` або прочитайте командою `kxtool unpack`</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>рядок %1</translation>
    </message>
    <message>
        <source>file</source>
        <translation>файл</translation>
    </message>
    <message>
        <source>(task %1)</source>
        <translation>(завдання %1)</translation>
    </message>
    <message>
        <source>problems found: %1</source>
        <translation>знайдено проблем: %1</translation>
    </message>
    <message>
        <source>no problems found</source>
        <translation>проблем не знайдено</translation>
    </message>
    <message>
        <source>line %1 is indented with a tab; indent with blanks only</source>
        <translation>у рядку %1 відступ зроблено табуляцією; робіть відступи лише пробілами</translation>
    </message>
    <message>
        <source>a text that contains &quot;: &quot; must be put in double quotes, e.g. question: &quot;Ответ: 42&quot;</source>
        <translation>текст, у якому є «: », треба взяти в подвійні лапки, наприклад question: &quot;Відповідь: 42&quot;</translation>
    </message>
    <message>
        <source>not a regular file (a folder, a device or a pipe); nothing was read</source>
        <translation>це не звичайний файл (тека, пристрій або канал); нічого не прочитано</translation>
    </message>
    <message>
        <source>the file is larger than %1 MiB, more than any test or result file holds; nothing was read</source>
        <translation>файл більший за %1 МіБ, більший за будь-який тест чи файл результатів; нічого не прочитано</translation>
    </message>
    <message>
        <source>the source is not UTF-8 text (it may be saved as Windows-1251 or KOI8-R); save it as UTF-8</source>
        <translation>вихідний текст не в кодуванні UTF-8 (можливо, його збережено у Windows-1251 або KOI8-R); збережіть його в UTF-8</translation>
    </message>
    <message>
        <source>cannot write the file (%1); any older file there is unchanged</source>
        <translation>не вдається записати файл (%1); попередній файл, якщо він був, не змінено</translation>
    </message>
    <message>
        <source>  kxtool summary FOLDER [-o FILE.xlsx] [--csv] [--lang ru|uk]
                                                     class table and task analysis of
                                                     the protocols in a folder
</source>
        <translation>  kxtool summary ТЕКА [-o ФАЙЛ.xlsx] [--csv] [--lang ru|uk]
                                                     зведення по класу й аналіз завдань
                                                     за протоколами в теці
</translation>
    </message>
    <message>
        <source>usage:</source>
        <translation>використання:</translation>
    </message>
    <message>
        <source>no such folder</source>
        <translation>такої теки немає</translation>
    </message>
    <message>
        <source>no readable protocol workbook in this folder</source>
        <translation>у цій теці немає жодного протоколу, який можна прочитати</translation>
    </message>
    <message>
        <source>cell A1 does not hold the protocol&apos;s title</source>
        <translation>у клітинці A1 немає заголовка протоколу</translation>
    </message>
    <message>
        <source>cells A2 to A4 do not hold the test, topic and person lines</source>
        <translation>у клітинках A2–A4 немає рядків тесту, теми й особи</translation>
    </message>
    <message>
        <source>Test: %1</source>
        <translation>Тест: %1</translation>
    </message>
    <message>
        <source>Topic: %1</source>
        <translation>Тема: %1</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Завдання</translation>
    </message>
    <message>
        <source>skipped %1: %2</source>
        <translation>пропущено %1: %2</translation>
    </message>
    <message>
        <source>too easy</source>
        <translation>занадто легке</translation>
    </message>
    <message>
        <source>too hard</source>
        <translation>занадто важке</translation>
    </message>
    <message>
        <source>does not discriminate</source>
        <translation>не розрізняє</translation>
    </message>
    <message>
        <source>discriminates the wrong way</source>
        <translation>розрізняє навпаки</translation>
    </message>
    <message>
        <source>Cronbach&apos;s alpha</source>
        <translation>альфа Кронбаха</translation>
    </message>
    <message>
        <source>Person</source>
        <translation>Особа</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Початок</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>Закінчення</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Час</translation>
    </message>
    <message>
        <source>Right, %</source>
        <translation>Правильно, %</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Оцінка</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Facility</source>
        <translation>Легкість</translation>
    </message>
    <message>
        <source>Given</source>
        <translation>Дано</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Правильно</translation>
    </message>
    <message>
        <source>Discrimination</source>
        <translation>Розрізнення</translation>
    </message>
    <message>
        <source>Item-total r</source>
        <translation>Зв&apos;язок з підсумком</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Позначки</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Завдання</translation>
    </message>
    <message>
        <source>Persons: %1; mean right %2 %; median %3 %</source>
        <translation>Осіб: %1; правильно в середньому %2 %; медіана %3 %</translation>
    </message>
    <message>
        <source>Marks: %1</source>
        <translation>Оцінки: %1</translation>
    </message>
    <message>
        <source>%1: %2 (persons given every task: %3); standard error of a total: %4</source>
        <translation>%1: %2 (отримали всі завдання: %3); стандартна похибка підсумку: %4</translation>
    </message>
    <message>
        <source>right</source>
        <translation>правильна</translation>
    </message>
    <message>
        <source>given more often than the right one</source>
        <translation>обирають частіше за правильну</translation>
    </message>
    <message>
        <source>answers: %1</source>
        <translation>відповіді: %1</translation>
    </message>
    <message>
        <source>Persons</source>
        <translation>Осіб</translation>
    </message>
    <message>
        <source>Marks</source>
        <translation>Оцінки</translation>
    </message>
    <message>
        <source>Answers</source>
        <translation>Відповіді</translation>
    </message>
    <message>
        <source>Facility and discrimination</source>
        <translation>Легкість і розрізнення</translation>
    </message>
    <message>
        <source>cannot create a workbook</source>
        <translation>не вдається створити книгу</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Клас</translation>
    </message>
    <message>
        <source>chosen by nobody</source>
        <translation>ніхто не обрав</translation>
    </message>
    <message>
        <source>all persons ever tested: %1, mean closeness %2</source>
        <translation>усі, хто будь-коли тестувався: %1, середня близькість %2</translation>
    </message>
</context>
</TS>
