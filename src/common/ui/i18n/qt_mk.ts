<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="mk_MK" sourcelanguage="en">
<context>
    <name>Print Device Input Slot</name>
    <message>
        <source>Automatic</source>
        <translation>Автоматски</translation>
    </message>
</context>
<context>
    <name>Print Device Output Bin</name>
    <message>
        <source>Automatic</source>
        <translation>Автоматски</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>%1 File</source>
        <extracomment>%1 is a file name suffix, for example txt</extracomment>
        <translation>%1 датотека</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Датотека</translation>
    </message>
    <message>
        <source>Alias</source>
        <translation>Врска</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Диск</translation>
    </message>
    <message>
        <source>File Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Непознато</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Кратенка</translation>
    </message>
</context>
<context>
    <name>QComboBox</name>
    <message>
        <source>True</source>
        <translation>Точно</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Неточно</translation>
    </message>
    <message>
        <source>Open the combo box selection popup</source>
        <translation>Отвори ја листата за избор</translation>
    </message>
</context>
<context>
    <name>QCupsJobWidget</name>
    <message>
        <source>Job</source>
        <translation>Печатење</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Крај:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нема</translation>
    </message>
    <message>
        <source>Banner Pages</source>
        <translation>Насловни страници</translation>
    </message>
    <message>
        <source>Night (18:00 to 05:59)</source>
        <translation>Ноќе (18:00 до 05:59)</translation>
    </message>
    <message>
        <source>Specific Time</source>
        <translation>Во одредено време</translation>
    </message>
    <message>
        <source>Billing information:</source>
        <translation>Податоци за наплата:</translation>
    </message>
    <message>
        <source>Scheduled printing:</source>
        <translation>Закажано печатење:</translation>
    </message>
    <message>
        <source>Secret</source>
        <translation>Тајно</translation>
    </message>
    <message>
        <source>Top Secret</source>
        <translation>Строго тајно</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Почеток:</translation>
    </message>
    <message>
        <source>Day (06:00 to 17:59)</source>
        <translation>Дење (06:00 до 17:59)</translation>
    </message>
    <message>
        <source>Second Shift (16:00 to 23:59)</source>
        <translation>Втора смена (16:00 до 23:59)</translation>
    </message>
    <message>
        <source>Job Control</source>
        <translation>Управување со печатењето</translation>
    </message>
    <message>
        <source>Weekend (Saturday to Sunday)</source>
        <translation>Викенд (сабота и недела)</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Стандардно</translation>
    </message>
    <message>
        <source>Classified</source>
        <translation>Класифицирано</translation>
    </message>
    <message>
        <source>Third Shift (00:00 to 07:59)</source>
        <translation>Трета смена (00:00 до 07:59)</translation>
    </message>
    <message>
        <source>Hold Indefinitely</source>
        <translation>Задржи до натаму</translation>
    </message>
    <message>
        <source>Print Immediately</source>
        <translation>Печати веднаш</translation>
    </message>
    <message>
        <source>Confidential</source>
        <translation>Доверливо</translation>
    </message>
    <message>
        <source>Job priority:</source>
        <translation>Приоритет на печатењето:</translation>
    </message>
    <message>
        <source>Unclassified</source>
        <translation>Јавно</translation>
    </message>
</context>
<context>
    <name>QCupsPrinterSupport</name>
    <message>
        <source>Authentication needed to use %1 on %2.</source>
        <translation>Потребна е најава за да се користи %1 на %2.</translation>
    </message>
    <message>
        <source>Authentication needed to use %1.</source>
        <translation>Потребна е најава за да се користи %1.</translation>
    </message>
    <message>
        <source>Authentication Needed</source>
        <translation>Потребна е најава</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Лозинка:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Корисник:</translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>What&apos;s This?</source>
        <translation>Што е ова?</translation>
    </message>
</context>
<context>
    <name>QDialogButtonBox</name>
    <message>
        <source>OK</source>
        <translation>Во ред</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Back</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Отвори</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Отвори</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Зачувај</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Датотеки</translation>
    </message>
    <message>
        <source>Show </source>
        <translation>Прикажи </translation>
    </message>
    <message>
        <source>&apos;%1&apos; is write protected.
Do you want to delete it anyway?</source>
        <translation>&apos;%1&apos; е заштитена од запишување.
Дали сепак сакате да ја избришете?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &apos;%1&apos;?</source>
        <translation>Дали навистина сакате да се избрише &apos;%1&apos;?</translation>
    </message>
    <message>
        <source>List of places and bookmarks</source>
        <translation>Места и обележувачи</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation>&amp;Име на датотеката:</translation>
    </message>
    <message>
        <source>Alt+Left</source>
        <translation>Alt+Left</translation>
    </message>
    <message>
        <source>Alt+Up</source>
        <translation>Alt+Up</translation>
    </message>
    <message>
        <source>Alt+Right</source>
        <translation>Alt+Right</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Избриши</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Нова папка</translation>
    </message>
    <message>
        <source>Parent Directory</source>
        <translation>Горна папка</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation>&amp;Нова папка</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Отстрани</translation>
    </message>
    <message>
        <source>Look in:</source>
        <translation>Барај во:</translation>
    </message>
    <message>
        <source>Create a New Folder</source>
        <translation>Создај нова папка</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Вид на датотеки:</translation>
    </message>
    <message>
        <source>Find Directory</source>
        <translation>Најди папка</translation>
    </message>
    <message>
        <source>Show &amp;hidden files</source>
        <translation>Прикажи ги &amp;скриените датотеки</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Зачувај како</translation>
    </message>
    <message>
        <source>%1
Directory not found.
Please verify the correct directory name was given.</source>
        <translation>%1
Папката не е најдена.
Проверете дали е внесено точното име на папката.</translation>
    </message>
    <message>
        <source>Sidebar</source>
        <translation>Странична лента</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Листа</translation>
    </message>
    <message>
        <source>&amp;Choose</source>
        <translation>&amp;Избери</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Избриши</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Сите датотеки (*)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Сите датотеки (*)</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Папки</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Преименувај</translation>
    </message>
    <message>
        <source>Could not delete directory.</source>
        <translation>Папката не може да се избрише.</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Папка:</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 веќе постои.
Дали сакате да ја замените?</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Напред</translation>
    </message>
    <message>
        <source>Go forward</source>
        <translation>Оди напред</translation>
    </message>
    <message>
        <source>Go to the parent directory</source>
        <translation>Оди во горната папка</translation>
    </message>
    <message>
        <source>Recent Places</source>
        <translation>Скорешни места</translation>
    </message>
    <message>
        <source>Go back</source>
        <translation>Оди назад</translation>
    </message>
    <message>
        <source>Change to detail view mode</source>
        <translation>Прикажи ги деталите</translation>
    </message>
    <message>
        <source>Create New Folder</source>
        <translation>Создај нова папка</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation>Детали</translation>
    </message>
    <message>
        <source>%1
File not found.
Please verify the correct file name was given.</source>
        <translation>%1
Датотеката не е најдена.
Проверете дали е внесено точното име на датотеката.</translation>
    </message>
    <message>
        <source>Change to list view mode</source>
        <translation>Прикажи како листа</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Kind</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Име</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Големина</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translation>Мој компјутер</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Компјутер</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Изменета</translation>
    </message>
</context>
<context>
    <name>QGnomeTheme</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Во ред</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Зачувај</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Затвори</translation>
    </message>
    <message>
        <source>Close without Saving</source>
        <translation>Затвори без зачувување</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Откажи</translation>
    </message>
</context>
<context>
    <name>QInputDialog</name>
    <message>
        <source>Enter a value:</source>
        <translation>Внесете вредност:</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>Cu&amp;t</source>
        <translation>Исе&amp;чи</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копирај</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Повтори</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Врати</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Залепи</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Избриши</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Избери сè</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>Show Details...</source>
        <translation>Прикажи детали...</translation>
    </message>
    <message>
        <source>Hide Details...</source>
        <translation>Скриј детали...</translation>
    </message>
</context>
<context>
    <name>QPageSetupWidget</name>
    <message>
        <source>CC</source>
        <translation>CC</translation>
    </message>
    <message>
        <source>DD</source>
        <translation>DD</translation>
    </message>
    <message>
        <source>in</source>
        <translation>in</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>pt</source>
        <translation>pt</translation>
    </message>
    <message>
        <source>P̸</source>
        <translation>P̸</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>bottom margin</source>
        <translation>долна маргина</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Хартија</translation>
    </message>
    <message>
        <source>Paper source:</source>
        <translation>Извор на хартија:</translation>
    </message>
    <message>
        <source>right margin</source>
        <translation>десна маргина</translation>
    </message>
    <message>
        <source>Pica (P̸)</source>
        <translation>Пика (P̸)</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>Маргини</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Прилагодена</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Хоризонтално</translation>
    </message>
    <message>
        <source>Page Layout</source>
        <translation>Распоред на страниците</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Ширина:</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Положба</translation>
    </message>
    <message>
        <source>Didot (DD)</source>
        <translation>Дидо (DD)</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Вертикално</translation>
    </message>
    <message>
        <source>Page order:</source>
        <translation>Редослед на страниците:</translation>
    </message>
    <message>
        <source>top margin</source>
        <translation>горна маргина</translation>
    </message>
    <message>
        <source>left margin</source>
        <translation>лева маргина</translation>
    </message>
    <message>
        <source>Page size:</source>
        <translation>Големина на страницата:</translation>
    </message>
    <message>
        <source>Cicero (CC)</source>
        <translation>Цицеро (CC)</translation>
    </message>
    <message>
        <source>Reverse portrait</source>
        <translation>Вертикално, превртено</translation>
    </message>
    <message>
        <source>Millimeters (mm)</source>
        <translation>Милиметри (mm)</translation>
    </message>
    <message>
        <source>Points (pt)</source>
        <translation>Точки (pt)</translation>
    </message>
    <message>
        <source>Pages per sheet:</source>
        <translation>Страници по лист:</translation>
    </message>
    <message>
        <source>Inches (in)</source>
        <translation>Инчи (in)</translation>
    </message>
    <message>
        <source>Reverse landscape</source>
        <translation>Хоризонтално, превртено</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Висина:</translation>
    </message>
</context>
<context>
    <name>QPageSize</name>
    <message>
        <source>A0</source>
        <translation>A0</translation>
    </message>
    <message>
        <source>A1</source>
        <translation>A1</translation>
    </message>
    <message>
        <source>A2</source>
        <translation>A2</translation>
    </message>
    <message>
        <source>A3</source>
        <translation>A3</translation>
    </message>
    <message>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <source>A5</source>
        <translation>A5</translation>
    </message>
    <message>
        <source>A6</source>
        <translation>A6</translation>
    </message>
    <message>
        <source>A7</source>
        <translation>A7</translation>
    </message>
    <message>
        <source>A8</source>
        <translation>A8</translation>
    </message>
    <message>
        <source>A9</source>
        <translation>A9</translation>
    </message>
    <message>
        <source>B0</source>
        <translation>B0</translation>
    </message>
    <message>
        <source>B1</source>
        <translation>B1</translation>
    </message>
    <message>
        <source>B2</source>
        <translation>B2</translation>
    </message>
    <message>
        <source>B3</source>
        <translation>B3</translation>
    </message>
    <message>
        <source>B4</source>
        <translation>B4</translation>
    </message>
    <message>
        <source>B5</source>
        <translation>B5</translation>
    </message>
    <message>
        <source>B6</source>
        <translation>B6</translation>
    </message>
    <message>
        <source>B7</source>
        <translation>B7</translation>
    </message>
    <message>
        <source>B8</source>
        <translation>B8</translation>
    </message>
    <message>
        <source>B9</source>
        <translation>B9</translation>
    </message>
    <message>
        <source>A10</source>
        <translation>A10</translation>
    </message>
    <message>
        <source>B10</source>
        <translation>B10</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Белешка</translation>
    </message>
    <message>
        <source>Letter / ANSI A</source>
        <translation>Летер / ANSI A</translation>
    </message>
    <message>
        <source>Legal</source>
        <translation>Лигал</translation>
    </message>
    <message>
        <source>Envelope Monarch</source>
        <translation>Плик Монарх</translation>
    </message>
    <message>
        <source>Architect A</source>
        <translation>Архитектонски A</translation>
    </message>
    <message>
        <source>Architect B</source>
        <translation>Архитектонски B</translation>
    </message>
    <message>
        <source>Architect C</source>
        <translation>Архитектонски C</translation>
    </message>
    <message>
        <source>Architect D</source>
        <translation>Архитектонски D</translation>
    </message>
    <message>
        <source>Architect E</source>
        <translation>Архитектонски E</translation>
    </message>
    <message>
        <source>Letter Extra</source>
        <translation>Летер екстра</translation>
    </message>
    <message>
        <source>Letter Small</source>
        <translation>Летер мал</translation>
    </message>
    <message>
        <source>Envelope You 4</source>
        <translation>Плик Ју 4</translation>
    </message>
    <message>
        <source>Envelope US 10</source>
        <translation>Плик US 10</translation>
    </message>
    <message>
        <source>Envelope US 11</source>
        <translation>Плик US 11</translation>
    </message>
    <message>
        <source>Envelope US 12</source>
        <translation>Плик US 12</translation>
    </message>
    <message>
        <source>Envelope US 14</source>
        <translation>Плик US 14</translation>
    </message>
    <message>
        <source>Envelope PRC 1</source>
        <translation>Плик PRC 1</translation>
    </message>
    <message>
        <source>Envelope PRC 2</source>
        <translation>Плик PRC 2</translation>
    </message>
    <message>
        <source>Envelope PRC 3</source>
        <translation>Плик PRC 3</translation>
    </message>
    <message>
        <source>Envelope PRC 4</source>
        <translation>Плик PRC 4</translation>
    </message>
    <message>
        <source>Envelope PRC 5</source>
        <translation>Плик PRC 5</translation>
    </message>
    <message>
        <source>Envelope PRC 6</source>
        <translation>Плик PRC 6</translation>
    </message>
    <message>
        <source>Envelope PRC 7</source>
        <translation>Плик PRC 7</translation>
    </message>
    <message>
        <source>Envelope PRC 8</source>
        <translation>Плик PRC 8</translation>
    </message>
    <message>
        <source>Envelope PRC 9</source>
        <translation>Плик PRC 9</translation>
    </message>
    <message>
        <source>Envelope C65</source>
        <translation>Плик C65</translation>
    </message>
    <message>
        <source>Envelope DL</source>
        <translation>Плик DL</translation>
    </message>
    <message>
        <source>Envelope B4</source>
        <translation>Плик B4</translation>
    </message>
    <message>
        <source>Envelope B5</source>
        <translation>Плик B5</translation>
    </message>
    <message>
        <source>Envelope B6</source>
        <translation>Плик B6</translation>
    </message>
    <message>
        <source>Envelope C0</source>
        <translation>Плик C0</translation>
    </message>
    <message>
        <source>Envelope C1</source>
        <translation>Плик C1</translation>
    </message>
    <message>
        <source>Envelope C2</source>
        <translation>Плик C2</translation>
    </message>
    <message>
        <source>Envelope C3</source>
        <translation>Плик C3</translation>
    </message>
    <message>
        <source>Envelope C4</source>
        <translation>Плик C4</translation>
    </message>
    <message>
        <source>Envelope C5</source>
        <translation>Плик C5</translation>
    </message>
    <message>
        <source>Envelope C6</source>
        <translation>Плик C6</translation>
    </message>
    <message>
        <source>Envelope C7</source>
        <translation>Плик C7</translation>
    </message>
    <message>
        <source>Executive (7.5 x 10 in)</source>
        <translation>Егзекјутив (7.5 x 10 in)</translation>
    </message>
    <message>
        <source>ANSI C</source>
        <translation>ANSI C</translation>
    </message>
    <message>
        <source>ANSI D</source>
        <translation>ANSI D</translation>
    </message>
    <message>
        <source>ANSI E</source>
        <translation>ANSI E</translation>
    </message>
    <message>
        <source>A4 Plus</source>
        <translation>A4 плус</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Прилагодена</translation>
    </message>
    <message>
        <source>JIS B0</source>
        <translation>JIS B0</translation>
    </message>
    <message>
        <source>JIS B1</source>
        <translation>JIS B1</translation>
    </message>
    <message>
        <source>JIS B2</source>
        <translation>JIS B2</translation>
    </message>
    <message>
        <source>JIS B3</source>
        <translation>JIS B3</translation>
    </message>
    <message>
        <source>JIS B4</source>
        <translation>JIS B4</translation>
    </message>
    <message>
        <source>JIS B5</source>
        <translation>JIS B5</translation>
    </message>
    <message>
        <source>JIS B6</source>
        <translation>JIS B6</translation>
    </message>
    <message>
        <source>JIS B7</source>
        <translation>JIS B7</translation>
    </message>
    <message>
        <source>JIS B8</source>
        <translation>JIS B8</translation>
    </message>
    <message>
        <source>JIS B9</source>
        <translation>JIS B9</translation>
    </message>
    <message>
        <source>A3 Extra</source>
        <translation>A3 екстра</translation>
    </message>
    <message>
        <source>PRC 16K</source>
        <translation>PRC 16K</translation>
    </message>
    <message>
        <source>PRC 32K</source>
        <translation>PRC 32K</translation>
    </message>
    <message>
        <source>Quarto</source>
        <translation>Кварто</translation>
    </message>
    <message>
        <source>PRC 32K Big</source>
        <translation>PRC 32K голем</translation>
    </message>
    <message>
        <source>A4 Extra</source>
        <translation>A4 екстра</translation>
    </message>
    <message>
        <source>A4 Small</source>
        <translation>A4 мал</translation>
    </message>
    <message>
        <source>Executive (7.25 x 10.5 in)</source>
        <translation>Егзекјутив (7.25 x 10.5 in)</translation>
    </message>
    <message>
        <source>Postcard</source>
        <translation>Разгледница</translation>
    </message>
    <message>
        <source>Tabloid / ANSI B</source>
        <translation>Таблоид / ANSI B</translation>
    </message>
    <message>
        <source>A5 Extra</source>
        <translation>A5 екстра</translation>
    </message>
    <message>
        <source>B5 Extra</source>
        <translation>B5 екстра</translation>
    </message>
    <message>
        <source>Envelope Invite</source>
        <translation>Плик за покана</translation>
    </message>
    <message>
        <source>Envelope Chou 3</source>
        <translation>Плик Чоу 3</translation>
    </message>
    <message>
        <source>Envelope Chou 4</source>
        <translation>Плик Чоу 4</translation>
    </message>
    <message>
        <source>Statement</source>
        <translation>Стејтмент</translation>
    </message>
    <message>
        <source>Fan-fold German (8.5 x 12 in)</source>
        <translation>Бескрајна, германска (8.5 x 12 in)</translation>
    </message>
    <message>
        <source>Envelope PRC 10</source>
        <translation>Плик PRC 10</translation>
    </message>
    <message>
        <source>Envelope Kaku 2</source>
        <translation>Плик Каку 2</translation>
    </message>
    <message>
        <source>Envelope Kaku 3</source>
        <translation>Плик Каку 3</translation>
    </message>
    <message>
        <source>Envelope US 9</source>
        <translation>Плик US 9</translation>
    </message>
    <message>
        <source>%1 x %2 in</source>
        <translation>%1 x %2 in</translation>
    </message>
    <message>
        <source>Super A</source>
        <translation>Супер A</translation>
    </message>
    <message>
        <source>Super B</source>
        <translation>Супер B</translation>
    </message>
    <message>
        <source>Fan-fold US (14.875 x 11 in)</source>
        <translation>Бескрајна, американска (14.875 x 11 in)</translation>
    </message>
    <message>
        <source>Fan-fold German Legal (8.5 x 13 in)</source>
        <translation>Бескрајна, германска, Лигал (8.5 x 13 in)</translation>
    </message>
    <message>
        <source>Custom (%1in x %2in)</source>
        <translation>Прилагодена (%1in x %2in)</translation>
    </message>
    <message>
        <source>Custom (%1mm x %2mm)</source>
        <translation>Прилагодена (%1mm x %2mm)</translation>
    </message>
    <message>
        <source>Custom (%1CC x %2CC)</source>
        <translation>Прилагодена (%1CC x %2CC)</translation>
    </message>
    <message>
        <source>Custom (%1DD x %2DD)</source>
        <translation>Прилагодена (%1DD x %2DD)</translation>
    </message>
    <message>
        <source>Custom (%1pc x %2pc)</source>
        <translation>Прилагодена (%1pc x %2pc)</translation>
    </message>
    <message>
        <source>Custom (%1pt x %2pt)</source>
        <translation>Прилагодена (%1pt x %2pt)</translation>
    </message>
    <message>
        <source>Letter Plus</source>
        <translation>Летер плус</translation>
    </message>
    <message>
        <source>Tabloid Extra</source>
        <translation>Таблоид екстра</translation>
    </message>
    <message>
        <source>Envelope Italian</source>
        <translation>Плик италијански</translation>
    </message>
    <message>
        <source>Double Postcard</source>
        <translation>Двојна разгледница</translation>
    </message>
    <message>
        <source>Legal Extra</source>
        <translation>Лигал екстра</translation>
    </message>
    <message>
        <source>Folio (8.27 x 13 in)</source>
        <translation>Фолио (8.27 x 13 in)</translation>
    </message>
    <message>
        <source>Ledger / ANSI B</source>
        <translation>Леџер / ANSI B</translation>
    </message>
    <message>
        <source>JIS B10</source>
        <translation>JIS B10</translation>
    </message>
    <message>
        <source>Envelope Personal</source>
        <translation>Плик личен</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>Во ред</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Не</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Да</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Помош</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Отвори</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зачувај</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Прекини</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Примени</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Затвори</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Врати</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Обиди се пак</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Врати ги основните</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Откажи</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Занемари</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>Н&amp;е за сите</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Зачувај ги сите</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Отфрли</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Да за &amp;сите</translation>
    </message>
</context>
<context>
    <name>QPrintDialog</name>
    <message>
        <source>Even Pages</source>
        <translation>Парни страници</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печатење</translation>
    </message>
    <message>
        <source>&amp;Options &lt;&lt;</source>
        <translation>&amp;Опции &lt;&lt;</translation>
    </message>
    <message>
        <source>&amp;Options &gt;&gt;</source>
        <translation>&amp;Опции &gt;&gt;</translation>
    </message>
    <message>
        <source>Left to Right, Top to Bottom</source>
        <translation>Од лево кон десно, од горе кон долу</translation>
    </message>
    <message>
        <source>Right to Left, Bottom to Top</source>
        <translation>Од десно кон лево, од долу кон горе</translation>
    </message>
    <message>
        <source>Write PDF file</source>
        <translation>Запиши PDF датотека</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Печати</translation>
    </message>
    <message>
        <source>1 (1x1)</source>
        <translation>1 (1x1)</translation>
    </message>
    <message>
        <source>Options &apos;Pages Per Sheet&apos; and &apos;Page Set&apos; cannot be used together.
Please turn one of those options off.</source>
        <translation>Опциите „Страници по лист“ и „Избор на страници“ не одат заедно.
Исклучете ја едната од нив.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to overwrite it?</source>
        <translation>%1 веќе постои.
Дали сакате да ја запишете одново?</translation>
    </message>
    <message>
        <source>2 (2x1)</source>
        <translation>2 (2x1)</translation>
    </message>
    <message>
        <source>Left to Right, Bottom to Top</source>
        <translation>Од лево кон десно, од долу кон горе</translation>
    </message>
    <message>
        <source>4 (2x2)</source>
        <translation>4 (2x2)</translation>
    </message>
    <message>
        <source>Odd Pages</source>
        <translation>Непарни страници</translation>
    </message>
    <message>
        <source>Local file</source>
        <translation>Локална датотека</translation>
    </message>
    <message>
        <source>6 (2x3)</source>
        <translation>6 (2x3)</translation>
    </message>
    <message>
        <source>16 (4x4)</source>
        <translation>16 (4x4)</translation>
    </message>
    <message>
        <source>There are conflicts in duplex settings. Do you want to fix them?</source>
        <translation>Поставките за двострано печатење се спротивни. Дали сакате да ги поправите?</translation>
    </message>
    <message>
        <source>Print to File (PDF)</source>
        <translation>Печати во датотека (PDF)</translation>
    </message>
    <message>
        <source>Print To File ...</source>
        <translation>Печати во датотека ...</translation>
    </message>
    <message>
        <source>Invalid Pages Definition</source>
        <translation>Погрешно зададени страници</translation>
    </message>
    <message>
        <source>%1 does not follow the correct syntax. Please use &apos;,&apos; to separate ranges and pages, &apos;-&apos; to define ranges and make sure ranges do not intersect with each other.</source>
        <translation>%1 не е правилно напишано. Одделете ги опсезите и страниците со &apos;,&apos;, опсегот зададете го со &apos;-&apos; и внимавајте опсезите да не се преклопуваат.</translation>
    </message>
    <message>
        <source>9 (3x3)</source>
        <translation>9 (3x3)</translation>
    </message>
    <message>
        <source>Right to Left, Top to Bottom</source>
        <translation>Од десно кон лево, од горе кон долу</translation>
    </message>
    <message>
        <source>Bottom to Top, Left to Right</source>
        <translation>Од долу кон горе, од лево кон десно</translation>
    </message>
    <message>
        <source>The &apos;From&apos; value cannot be greater than the &apos;To&apos; value.</source>
        <translation>Вредноста „од“ не може да биде поголема од вредноста „до“.</translation>
    </message>
    <message>
        <source>All Pages</source>
        <translation>Сите страници</translation>
    </message>
    <message>
        <source>Duplex Settings Conflicts</source>
        <translation>Спротивни поставки за двострано печатење</translation>
    </message>
    <message>
        <source>%1 is a directory.
Please choose a different file name.</source>
        <translation>%1 е папка.
Изберете друго име на датотека.</translation>
    </message>
    <message>
        <source>File %1 is not writable.
Please choose a different file name.</source>
        <translation>Во датотеката %1 не може да се запишува.
Изберете друго име на датотека.</translation>
    </message>
    <message>
        <source>Bottom to Top, Right to Left</source>
        <translation>Од долу кон горе, од десно кон лево</translation>
    </message>
    <message>
        <source>Top to Bottom, Left to Right</source>
        <translation>Од горе кон долу, од лево кон десно</translation>
    </message>
    <message>
        <source>Top to Bottom, Right to Left</source>
        <translation>Од горе кон долу, од десно кон лево</translation>
    </message>
</context>
<context>
    <name>QPrintPreviewDialog</name>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Преглед пред печатење</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печати</translation>
    </message>
    <message>
        <source>Fit page</source>
        <translation>Цела страница</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Зголеми</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Хоризонтално</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Намали</translation>
    </message>
    <message>
        <source>Fit width</source>
        <translation>По ширина</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Вертикално</translation>
    </message>
    <message>
        <source>Page Setup</source>
        <translation>Поставување на страницата</translation>
    </message>
    <message>
        <source>Page setup</source>
        <translation>Поставување на страницата</translation>
    </message>
    <message>
        <source>Show overview of all pages</source>
        <translation>Сите страници</translation>
    </message>
    <message>
        <source>First page</source>
        <translation>Прва страница</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Последна страница</translation>
    </message>
    <message>
        <source>Show single page</source>
        <translation>Една страница</translation>
    </message>
    <message>
        <source>Export to PDF</source>
        <translation>Извези во PDF</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Претходна страница</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Следна страница</translation>
    </message>
    <message>
        <source>Show facing pages</source>
        <translation>Две страници една до друга</translation>
    </message>
</context>
<context>
    <name>QPrintPropertiesDialog</name>
    <message>
        <source>Advanced Option Conflicts</source>
        <translation>Спротивни напредни опции</translation>
    </message>
    <message>
        <source>Job Options</source>
        <translation>Опции на печатењето</translation>
    </message>
    <message>
        <source>Page Setup Conflicts</source>
        <translation>Спротивни поставки на страницата</translation>
    </message>
    <message>
        <source>There are conflicts in some advanced options. Do you want to fix them?</source>
        <translation>Некои напредни опции се спротивни. Дали сакате да ги поправите?</translation>
    </message>
    <message>
        <source>There are conflicts in page setup options. Do you want to fix them?</source>
        <translation>Поставките на страницата се спротивни. Дали сакате да ги поправите?</translation>
    </message>
    <message>
        <source>Printer Properties</source>
        <translation>Својства на печатачот</translation>
    </message>
</context>
<context>
    <name>QPrintPropertiesWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Страница</translation>
    </message>
    <message>
        <source>There are conflicts in some options. Please fix them.</source>
        <translation>Некои опции се спротивни. Поправете ги.</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Напредно</translation>
    </message>
</context>
<context>
    <name>QPrintSettingsOutput</name>
    <message>
        <source>to</source>
        <translation>до</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Исклучено</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Во боја</translation>
    </message>
    <message>
        <source>Print all</source>
        <translation>Печати сè</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Страници</translation>
    </message>
    <message>
        <source>Current Page</source>
        <translation>Тековна страница</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Избраното</translation>
    </message>
    <message>
        <source>Copies</source>
        <translation>Примероци</translation>
    </message>
    <message>
        <source>Print range</source>
        <translation>Што се печати</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation>Боја</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Опции</translation>
    </message>
    <message>
        <source>Output Settings</source>
        <translation>Излезни поставки</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>Обратен редослед</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Нијанси на сиво</translation>
    </message>
    <message>
        <source>Collate</source>
        <translation>Подреди по примероци</translation>
    </message>
    <message>
        <source>Copies:</source>
        <translation>Примероци:</translation>
    </message>
    <message>
        <source>Short side binding</source>
        <translation>Врзување по кратката страна</translation>
    </message>
    <message>
        <source>Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.</source>
        <translation>Внесете страници или опсези одделени со запирки. Опсегот се задава со два броја одделени со цртичка. На пример 3,5-7,9 ги печати страниците 3, 5, 6, 7 и 9.</translation>
    </message>
    <message>
        <source>Pages from</source>
        <translation>Страници од</translation>
    </message>
    <message>
        <source>Double Sided Printing</source>
        <translation>Двострано печатење</translation>
    </message>
    <message>
        <source>Page Set:</source>
        <translation>Избор на страници:</translation>
    </message>
    <message>
        <source>Long side binding</source>
        <translation>Врзување по долгата страна</translation>
    </message>
</context>
<context>
    <name>QPrintWidget</name>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Вид:</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Име:</translation>
    </message>
    <message>
        <source>Output &amp;file:</source>
        <translation>Излезна &amp;датотека:</translation>
    </message>
    <message>
        <source>P&amp;roperties</source>
        <translation>&amp;Својства</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Преглед</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Печатач</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Место:</translation>
    </message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message>
        <source>Cu&amp;t</source>
        <translation>Исе&amp;чи</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копирај</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Повтори</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Врати</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Залепи</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Избриши</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Избери сè</translation>
    </message>
    <message>
        <source>Copy &amp;Link Location</source>
        <translation>Копирај ја &amp;адресата</translation>
    </message>
</context>
</TS>
