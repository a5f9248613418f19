<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="ru_RU">
<context>
    <name>orb::ui::AboutDialog</name>
    <message>
        <source>О программе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Версия </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проигрыватель текстовых квестов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Можно менять задержку между обработкой кода
на локации-счетчике, изменяя значение переменной
окружения &quot;ORB_DELAY&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cheat</source>
        <translation>Секрет</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orb::ui::FightWindow</name>
    <message>
        <source>Продолжить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Бой</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orb::ui::MainWindow</name>
    <message>
        <source>Начать игру заново? Всё, что сделано после последнего сохранения, будет потеряно.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открыть другую игру? Всё, что сделано в этой игре после последнего сохранения, будет потеряно.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить игру перед выходом?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выйти? Сохранить игру сейчас нельзя: всё, что сделано после последнего сохранения, будет потеряно.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Продолжить игру «%1» с того места, где вы остановились?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Описание</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Описание места, где находится игрок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Инвентарь</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Предметы игрока; выбранный предмет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Действия</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Действия, доступные сейчас; Enter выбирает</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Дополнительный текст</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Второе текстовое поле игры</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Командная строка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Команда для игры; Enter выполняет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выполнить команду</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открыть...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Начать заново</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузить...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Быстрое сохранение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Быстрая загрузка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Блокнот</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Редактор квестов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показать переменные</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройки...</source>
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
        <source>&amp;Квест</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ранее открытые</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Игра</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Утилиты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Помощь</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нельзя загрузить скин!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открыть квест</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файлы игр (*.gam)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нельзя запустить программу &quot;%1&quot;!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Введите пароль, чтобы показать переменные</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузить сохранённую игру? Всё, что сделано после последнего сохранения, будет потеряно.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текстовые файлы (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить текст...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нельзя открыть файл &quot;%1&quot;!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить текст</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; уже существует. Заменить его?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нельзя сохранить текст!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Записать прохождение...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Записать прохождение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прохождения (*.walk)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нельзя записать прохождение!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orb::ui::OptionsDialog</name>
    <message>
        <source>После ассоциирования типа файлов с программой рекомендуется перезагрузить Windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Разделы настроек</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Внешний вид</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Мультимедиа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Безопасность</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файловые ассоциации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Другое</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Использовать скины</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузить...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шрифт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выбрать...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выбрать цвет шрифта</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выбрать цвет фона</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Размер шрифта</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цвет шрифта</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Цвет фона</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показывать изображения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Воспроизводить звуки / музыку</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Максимальное время выполнения VBScript&apos;а (секунд)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запрещать потенциально опасные действия в VBScript</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ассоциировать файлы *.GAM с ORB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ассоциировать файлы *.GAM с Kiln</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Число запоминаемых недавно открытых файлов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показывать логотип ORB при запуске</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не запускать два экземпляра ORB одновременно</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Автоподстановка в командной строке</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузить скин</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файлы скинов (*.qss)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нельзя ассоциировать файлы *.GAM!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Использовать мой шрифт и цвета</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orb::ui::RecentFiles</name>
    <message>
        <source>(пусто)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orb::ui::VarsWindow</name>
    <message>
        <source>Переменные</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Переменные игры и их значения</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orb::ui::WindowFrontend</name>
    <message>
        <source>Файлы записей (*.sav)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Сохранить игру</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; уже существует. Заменить его?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузить игру</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Код квеста выполняется слишком долго. Остановить его?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
