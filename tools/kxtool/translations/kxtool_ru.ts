<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>kxtool</name>
    <message>
        <source>  kxtool import BANK [-o SOURCE.yaml] [--pictures DIR] [--from gift|aiken|moodle]
                [--by-category N] [--language ru|uk|en] [--strict]
                                                     a GIFT, Aiken or Moodle XML bank into source
  kxtool export TEST.ktx|SOURCE.yaml --to gift|moodle -o FILE [--strict]
                                                     a test out to a question bank
</source>
        <translation>  kxtool import БАНК [-o ИСТОЧНИК.yaml] [--pictures ПАПКА] [--from gift|aiken|moodle]
                [--by-category N] [--language ru|uk|en] [--strict]
                                                     банк вопросов GIFT, Aiken или Moodle XML в источник
  kxtool export ТЕСТ.ktx|ИСТОЧНИК.yaml --to gift|moodle -o ФАЙЛ [--strict]
                                                     тест в банк вопросов
</translation>
    </message>
    <message>
        <source>the time allowed is %1 seconds: the test would end as soon as it starts</source>
        <translation>на тест отведено %1 с: тест закончится, едва начавшись</translation>
    </message>
    <message>
        <source>the threshold of mark %1 is %2%: no result can reach it</source>
        <translation>порог оценки %1 равен %2%: его не достичь никаким результатом</translation>
    </message>
    <message>
        <source>the threshold of mark %1 (%2%) is above that of mark %3 (%4%): thresholds must rise from mark 3 to mark 5</source>
        <translation>порог оценки %1 (%2%) выше порога оценки %3 (%4%): пороги должны расти от оценки 3 к оценке 5</translation>
    </message>
    <message>
        <source>the range ends at task %1, but the file holds %2 task lines: the program takes the range&apos;s last task for the number of tasks and would not open the file</source>
        <translation>диапазон кончается заданием %1, а в файле строк заданий %2: программа считает последнее задание диапазона числом заданий и не откроет файл</translation>
    </message>
    <message>
        <source>the test keeps a protocol, but its folder %1 cannot be written: the program would refuse to open the test</source>
        <translation>тест ведёт протокол, но в его папку %1 нельзя записывать: программа откажется открыть тест</translation>
    </message>
    <message>
        <source>region %1 &quot;%2&quot; reaches beyond its picture (%3 x %4 pixels): a click there is impossible</source>
        <translation>область %1 «%2» выходит за пределы рисунка (%3 x %4 точек): щёлкнуть там невозможно</translation>
    </message>
    <message>
        <source>the illustration &quot;%1&quot; is not a picture the program can show (use PNG, JPEG, GIF or BMP)</source>
        <translation>иллюстрация «%1» — не рисунок, который программа может показать (используйте PNG, JPEG, GIF или BMP)</translation>
    </message>
    <message>
        <source>the task has no question</source>
        <translation>у задания нет вопроса</translation>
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
        <translation>использование:
  kxtool pack ИСТОЧНИК.yaml [-o ТЕСТ.ktx] [--per-line] собрать файл теста (рядом с
                                                       источником, если -o не задан)
  kxtool unpack ТЕСТ.ktx -o ИСТОЧНИК.yaml              превратить файл теста обратно в источник
  kxtool check ТЕСТ.ktx|ИСТОЧНИК.yaml                  найти то, что остановит или собьёт тест
  kxtool show ФАЙЛ                                     показать report.kx, файл .sts или протокол .xlsx/.xls
  kxtool --version                                     показать версию
</translation>
    </message>
    <message>
        <source>warning: the program opens only tests named *.ktx or *.kts</source>
        <translation>предупреждение: программа открывает только тесты с именами *.ktx или *.kts</translation>
    </message>
    <message>
        <source>(a name ending in a digit is read as a slide number)</source>
        <translation>(имя, оканчивающееся цифрой, читается как номер слайда)</translation>
    </message>
    <message>
        <source>wrote %1 (tasks: %2)</source>
        <translation>записан %1 (заданий: %2)</translation>
    </message>
    <message>
        <source>this file cannot be written as source without a change (its line ends or characters are not those the program writes); nothing was written</source>
        <translation>этот файл нельзя записать как источник без изменений (его концы строк или символы не те, что пишет программа); ничего не записано</translation>
    </message>
    <message>
        <source>wrote %1</source>
        <translation>записан %1</translation>
    </message>
    <message>
        <source>cannot read the file (%1)</source>
        <translation>не удаётся прочитать файл (%1)</translation>
    </message>
    <message>
        <source>not a test file: it needs a header line and an options line</source>
        <translation>не файл теста: в нём нужны строка заголовка и строка параметров</translation>
    </message>
    <message>
        <source>not a test file: line 1 is shorter than its 18-character prefix</source>
        <translation>не файл теста: строка 1 короче своего 18-символьного префикса</translation>
    </message>
    <message>
        <source>the range ends at task %1, but the test has %2 tasks; in a test file the range&apos;s last task is also the number of tasks, so the program would not open it. To ask from tasks %3 to %1 only, write conditions: [[%3, %1, COUNT]] and leave the range out</source>
        <translation>диапазон кончается заданием %1, а заданий в тесте %2; в файле теста последнее задание диапазона — это и число заданий, поэтому программа не откроет такой тест. Чтобы задавать только задания с %3 по %1, напишите conditions: [[%3, %1, ЧИСЛО]] и уберите range</translation>
    </message>
    <message>
        <source>a region is one entry of four numbers: write regions: [[x1, y1, x2, y2]] or regions: [&quot;x1,y1,x2,y2&quot;]</source>
        <translation>область — это один элемент из четырёх чисел: напишите regions: [[x1, y1, x2, y2]] или regions: [&quot;x1,y1,x2,y2&quot;]</translation>
    </message>
    <message>
        <source>the file is damaged: it is too small to hold a result</source>
        <translation>файл повреждён: он слишком мал, чтобы хранить результат</translation>
    </message>
    <message>
        <source>the file is damaged: its record does not have five fields</source>
        <translation>файл повреждён: в его записи не пять полей</translation>
    </message>
    <message>
        <source>the file is damaged: the date and time are unreadable</source>
        <translation>файл повреждён: дату и время не прочитать</translation>
    </message>
    <message>
        <source>Last test result</source>
        <translation>Результат последнего тестирования</translation>
    </message>
    <message>
        <source>finished:      </source>
        <translation>окончен:            </translation>
    </message>
    <message>
        <source>test:          </source>
        <translation>тест:               </translation>
    </message>
    <message>
        <source>right answers: </source>
        <translation>правильных ответов: </translation>
    </message>
    <message>
        <source>mark:          </source>
        <translation>оценка:             </translation>
    </message>
    <message>
        <source>this is a test file, not a result file; use `kxtool check` to check it or `kxtool unpack` to read it</source>
        <translation>это файл теста, а не файл результата; проверьте его командой `kxtool check` или прочитайте командой `kxtool unpack`</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>строка %1</translation>
    </message>
    <message>
        <source>file</source>
        <translation>файл</translation>
    </message>
    <message>
        <source>(task %1)</source>
        <translation>(задание %1)</translation>
    </message>
    <message>
        <source>problems found: %1</source>
        <translation>найдено проблем: %1</translation>
    </message>
    <message>
        <source>no problems found</source>
        <translation>проблем не найдено</translation>
    </message>
    <message>
        <source>line %1 is indented with a tab; indent with blanks only</source>
        <translation>в строке %1 отступ сделан табуляцией; делайте отступы только пробелами</translation>
    </message>
    <message>
        <source>a text that contains &quot;: &quot; must be put in double quotes, e.g. question: &quot;Ответ: 42&quot;</source>
        <translation>текст, в котором есть «: », нужно заключить в двойные кавычки, например question: &quot;Ответ: 42&quot;</translation>
    </message>
    <message>
        <source>not a regular file (a folder, a device or a pipe); nothing was read</source>
        <translation>это не обычный файл (папка, устройство или канал); ничего не прочитано</translation>
    </message>
    <message>
        <source>the file is larger than %1 MiB, more than any test or result file holds; nothing was read</source>
        <translation>файл больше %1 МиБ, больше любого теста или файла результатов; ничего не прочитано</translation>
    </message>
    <message>
        <source>the source is not UTF-8 text (it may be saved as Windows-1251 or KOI8-R); save it as UTF-8</source>
        <translation>исходный текст не в кодировке UTF-8 (возможно, он сохранён в Windows-1251 или KOI8-R); сохраните его в UTF-8</translation>
    </message>
    <message>
        <source>cannot write the file (%1); any older file there is unchanged</source>
        <translation>не удаётся записать файл (%1); прежний файл, если он был, не изменён</translation>
    </message>
    <message>
        <source>  kxtool summary FOLDER [-o FILE.xlsx] [--csv] [--lang ru|uk]
                                                     class table and task analysis of
                                                     the protocols in a folder
</source>
        <translation>  kxtool summary ПАПКА [-o ФАЙЛ.xlsx] [--csv] [--lang ru|uk]
                                                     сводка по классу и анализ заданий
                                                     по протоколам в папке
</translation>
    </message>
    <message>
        <source>usage:</source>
        <translation>использование:</translation>
    </message>
    <message>
        <source>no such folder</source>
        <translation>такой папки нет</translation>
    </message>
    <message>
        <source>no readable protocol workbook in this folder</source>
        <translation>в этой папке нет ни одного читаемого протокола</translation>
    </message>
    <message>
        <source>cell A1 does not hold the protocol&apos;s title</source>
        <translation>в ячейке A1 нет заголовка протокола</translation>
    </message>
    <message>
        <source>cells A2 to A4 do not hold the test, topic and person lines</source>
        <translation>в ячейках A2–A4 нет строк теста, темы и тестируемого</translation>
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
        <translation>Задания</translation>
    </message>
    <message>
        <source>skipped %1: %2</source>
        <translation>пропущен %1: %2</translation>
    </message>
    <message>
        <source>too easy</source>
        <translation>слишком лёгкое</translation>
    </message>
    <message>
        <source>too hard</source>
        <translation>слишком трудное</translation>
    </message>
    <message>
        <source>does not discriminate</source>
        <translation>не различает</translation>
    </message>
    <message>
        <source>discriminates the wrong way</source>
        <translation>различает наоборот</translation>
    </message>
    <message>
        <source>Cronbach&apos;s alpha</source>
        <translation>альфа Кронбаха</translation>
    </message>
    <message>
        <source>Person</source>
        <translation>Человек</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>Окончание</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Right, %</source>
        <translation>Верно, %</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Оценка</translation>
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
        <translation>Лёгкость</translation>
    </message>
    <message>
        <source>Given</source>
        <translation>Дано</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Верно</translation>
    </message>
    <message>
        <source>Discrimination</source>
        <translation>Различение</translation>
    </message>
    <message>
        <source>Item-total r</source>
        <translation>Связь с итогом</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Пометки</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Задание</translation>
    </message>
    <message>
        <source>Persons: %1; mean right %2 %; median %3 %</source>
        <translation>Человек: %1; верно в среднем %2 %; медиана %3 %</translation>
    </message>
    <message>
        <source>Marks: %1</source>
        <translation>Оценки: %1</translation>
    </message>
    <message>
        <source>%1: %2 (persons given every task: %3); standard error of a total: %4</source>
        <translation>%1: %2 (получили все задания: %3); стандартная ошибка итога: %4</translation>
    </message>
    <message>
        <source>right</source>
        <translation>верный</translation>
    </message>
    <message>
        <source>given more often than the right one</source>
        <translation>выбирают чаще верного</translation>
    </message>
    <message>
        <source>answers: %1</source>
        <translation>ответы: %1</translation>
    </message>
    <message>
        <source>Persons</source>
        <translation>Человек</translation>
    </message>
    <message>
        <source>Marks</source>
        <translation>Оценки</translation>
    </message>
    <message>
        <source>Answers</source>
        <translation>Ответы</translation>
    </message>
    <message>
        <source>Facility and discrimination</source>
        <translation>Лёгкость и различение</translation>
    </message>
    <message>
        <source>cannot create a workbook</source>
        <translation>не удаётся создать книгу</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Класс</translation>
    </message>
    <message>
        <source>chosen by nobody</source>
        <translation>никто не выбрал</translation>
    </message>
    <message>
        <source>all persons ever tested: %1, mean closeness %2</source>
        <translation>все тестируемые за всё время: %1, средняя близость %2</translation>
    </message>
</context>
</TS>
