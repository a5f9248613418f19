<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="ru_RU">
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
    <name>kiln::ui::LocationWindow</name>
    <message>
        <source>Действия на локации</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Код выбранного действия</source>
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
</context>
</TS>
