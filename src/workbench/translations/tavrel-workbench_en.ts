<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>tavrel::workbench::WorkbenchWindow</name>
    <message>
        <location filename="../workbench_window.cpp" line="+7"/>
        <source>Tavrel Workbench</source>
        <translation>Tavrel Workbench</translation>
    </message>
</context>
</TS>
