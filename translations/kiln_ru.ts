<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="ru_RU">
<context>
    <name>kiln::ui::CheckDock</name>
    <message>
        <source>Проверка квеста</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибок не найдено.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибок: %1, замечаний: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kiln::ui::DeclarationsWindow</name>
    <message>
        <source>Функции и процедуры пользователя</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Объявления VBScript квеста</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kiln::ui::EditCommands</name>
    <message>
        <source>ввод текста</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>создание локации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>переименование локации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>удаление локации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>удаление действия</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>перемещение действия</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>присоединение квеста</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kiln::ui::FindWindow</name>
    <message>
        <source>Искать, начиная с выделенной локации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Искать, начиная со следующей за выделенной</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Просмотреть все локации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Поиск</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Найти текст</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Начать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Учитывать регистр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Только слова целиком</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Регулярное выражение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В описаниях</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В коде</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В названиях действий</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В функциях и процедурах пользователя</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Найденные вхождения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заменить на</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Где искать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Найти все</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заменить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заменить все</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kiln::ui::LocationWindow</name>
    <message>
        <source>Действия на локации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Код выбранного действия</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Описание локации:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Этот текст будет виден при посещении локации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выполнить при посещении:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Код локации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Действия на локации:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kiln::ui::MainWindow</name>
    <message>
        <source>Локации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Локации квеста; Enter открывает окно локации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить квест как... (F3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открыть квест... (F4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Создать локацию... (F5)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Переименовать выделенную локацию... (F6)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Удалить выделенную локацию (F7)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Копировать выделенную локацию (F8)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вставить локацию (F9)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Очистить выделенную локацию (F11)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Поиск... (F12)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запуск квеста (F1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить квест (F2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Краткая информация о квесте (Ctrl+I)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройки... (Ctrl+P)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Функции и процедуры пользователя (Ctrl+U)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Новый</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открыть...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Присоединить квест...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить как...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текстовый файл...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текстовый файл формата SCRIBE...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запуск квеста</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выход</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Поиск...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Информация о квесте</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверить квест</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверять при сохранении</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройки...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Создать...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Переименовать...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сортировать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вырезать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выделить все</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Функции и процедуры пользователя</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть все окна</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обновить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Квест</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Экспорт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Импорт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ранее открытые</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Правка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Утилиты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Локации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Действия</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Текст</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Окна</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Список окон</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Упорядочить окна</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Каскадом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>По горизонтали</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>По вертикали</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Свернутые окна</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Помощь</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неверный файл! Проверьте, что открываемый файл является файлом изображения.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файлы игр (*.gam)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текстовые файлы (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текстовые файлы в UTF-8 (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открыть квест</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нельзя открыть файл &quot;%1&quot;!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Присоединить квест</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Экспорт квеста в текстовый файл формата SCRIBE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Экспорт квеста в текстовый файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Импорт квеста формата SCRIBE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>импорт квеста</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>вставку локации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>очистку локации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сортировку локаций</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>перемещение локации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>создание действия</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>переименование действия</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orb Tale Editor
Редактор квестов
Версия </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>О программе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>переименование локации со ссылками</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ссылок на локацию %1 в коде квеста: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Из них разорваны переносом строки: %1, их исправьте сами.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Имён локаций, вычисляемых при игре: %1. Их не исправить, их показывает &quot;Проверить квест&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Исправить ссылки на новое название %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запуск с выбранной локации...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверить прохождения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Карта квеста</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка в регулярном выражении: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ничего не найдено.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Найдено: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Показаны первые %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заменено: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>замена текста</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>замена всех вхождений</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прохождения лежат рядом с файлом квеста, в папке &quot;ИМЯ.walk&quot;. Сначала сохраните квест.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прохождения</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kiln::ui::MapView</name>
    <message>
        <source>Карта квеста</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kiln::ui::MapWindow</name>
    <message>
        <source>Локации &quot;%1&quot; нет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Переходы, цель которых вычисляется при игре</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Начало игры</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
От начала игры сюда не ведёт ни один переход</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Локаций: %1, переходов: %2, недостижимых от начала: %3, несуществующих целей: %4, локаций с вычисляемыми переходами: %5.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Карта квеста</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kiln::ui::OptionsDialog</name>
    <message>
        <source>Настройки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шрифт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текущий размер шрифта</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показывать строку статуса</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показывать панель инструментов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Автосохранение каждые</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>минут(ы) (Auto.gam)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Относительные высота / ширина текстовых полей в окнах локаций (в процентах)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Разное</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Использовать &quot;обои&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показывать краткие описания локаций</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заменять табуляцию пробелами</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>При выборе слова текстовым курсором</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>При выборе слова курсором мыши</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показывать подсказки для ключевых слов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выбор обоев</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Все файлы (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kiln::ui::RecentGames</name>
    <message>
        <source>(пусто)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kiln::ui::TestStartDialog</name>
    <message>
        <source>Взять состояние из сохранённой игры:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запуск квеста с локации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранённая игра</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запустить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранённые игры (*.sav)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>kiln::ui::WalkthroughWindow</name>
    <message>
        <source>пройдено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>не пройдено</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прохождения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прохождение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Итог</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверить снова</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текст игры совпал с ожидаемым.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нельзя запустить программу &quot;%1&quot;!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прохождение не закончилось за %1 с.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Рядом с квестом нет прохождений. Положите их в папку &quot;%1&quot;: файл .walk и рядом ожидаемый текст .expected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пройдено: %1 из %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверяется %1 из %2...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>идёт...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нет ожидаемого текста &quot;%1&quot;. Его даёт
orb-text --replay ПРОХОЖДЕНИЕ.walk ИГРА.gam &gt; %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
