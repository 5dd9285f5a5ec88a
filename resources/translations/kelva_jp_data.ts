<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>DateDataSummary</name>
    <message>
        <source>Minimum: --------, Maximum: --------, Count: %1</source>
        <translation>最小値: --------, 最大値: --------, 個数: %1</translation>
    </message>
    <message>
        <source>Minimum: %1, Maximum: %2, Count: %3</source>
        <translation>最小値: %1, 最大値: %2, 個数: %3</translation>
    </message>
</context>
<context>
    <name>DateTimeDataSummary</name>
    <message>
        <source>Minimum: --------, Maximum: --------, Count: %1</source>
        <translation>最小値: --------, 最大値: --------, 個数: %1</translation>
    </message>
    <message>
        <source>Minimum: %1, Maximum: %2, Count: %3</source>
        <translation>最小値: %1, 最大値: %2, 個数: %3</translation>
    </message>
</context>
<context>
    <name>DoubleDataSummary</name>
    <message>
        <source>Minimum: %1, Maximum: %2, Average: %3, Count: %4</source>
        <translation>最小値: %1, 最大値: %2, 平均値: %3, 個数: %4</translation>
    </message>
    <message>
        <source>Min: %1, Max: %2</source>
        <translation>最小: %1, 最大: %2</translation>
    </message>
</context>
<context>
    <name>IntDataSummary</name>
    <message>
        <source>Minimum: %1, Maximum: %2, Average: %3, Count: %4</source>
        <translation>最小値: %1, 最大値: %2, 平均値: %3, 個数: %4</translation>
    </message>
    <message>
        <source>Min: %1, Max: %2</source>
        <translation>最小: %1, 最大: %2</translation>
    </message>
</context>
<context>
    <name>SimpleObjData</name>
    <message>
        <source>The table holds too many rows.</source>
        <translation>テーブルの行数が多すぎます。</translation>
    </message>
    <message>
        <source>The table holds too much text.</source>
        <translation>テーブルの文字数が多すぎます。</translation>
    </message>
</context>
<context>
    <name>StepData</name>
    <message>
        <source>The time step holds too many values.</source>
        <translation>時間ステップのデータ数が多すぎます。</translation>
    </message>
    <message>
        <source>Step %1</source>
        <translation>ステップ %1</translation>
    </message>
</context>
<context>
    <name>StringDataSummary</name>
    <message>
        <source>Count: %1</source>
        <translation>個数: %1</translation>
    </message>
</context>
<context>
    <name>StringListDataSummary</name>
    <message>
        <source>ItemCount: %1, DataCount: %2</source>
        <translation>項目数: %1, データ数: %2</translation>
    </message>
</context>
<context>
    <name>TimeDataSummary</name>
    <message>
        <source>Minimum: --------, Maximum: --------, Count: %1</source>
        <translation>最小値: --------, 最大値: --------, 個数: %1</translation>
    </message>
    <message>
        <source>Minimum: %1, Maximum: %2, Count: %3</source>
        <translation>最小値: %1, 最大値: %2, 個数: %3</translation>
    </message>
</context>
</TS>
