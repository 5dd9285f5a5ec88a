<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>DataSearchConditionDialog</name>
    <message>
        <source>Field</source>
        <translation>項目</translation>
    </message>
    <message>
        <source>Cond.</source>
        <translation>条件</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>値</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>全てチェック</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全てクリア</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>&gt; greater than</source>
        <translation>&gt; より大きい</translation>
    </message>
    <message>
        <source>&gt;= not less than</source>
        <translation>&gt;= 以上</translation>
    </message>
    <message>
        <source>&lt;= not greater than</source>
        <translation>&lt;= 以下</translation>
    </message>
    <message>
        <source>&lt; less than</source>
        <translation>&lt; より小さい</translation>
    </message>
    <message>
        <source>== equal to</source>
        <translation>== 等しい</translation>
    </message>
    <message>
        <source>!= not equal to</source>
        <translation>!= 等しくない</translation>
    </message>
    <message>
        <source>incl.</source>
        <translation>含む</translation>
    </message>
    <message>
        <source>not incl.</source>
        <translation>含まない</translation>
    </message>
    <message>
        <source>Edit search condition</source>
        <translation>検索条件の入力</translation>
    </message>
    <message>
        <source>Please input the search value.</source>
        <translation>検索値を入力してください。</translation>
    </message>
</context>
<context>
    <name>DataViewForm</name>
    <message>
        <source>Modify Search Condition</source>
        <translation>検索条件の編集</translation>
    </message>
    <message>
        <source>Please select search condition you want to modify.</source>
        <translation>編集する検索条件を選択してください。</translation>
    </message>
    <message>
        <source>Delete Search Condition</source>
        <translation>検索条件の削除</translation>
    </message>
    <message>
        <source>Please select search condition you want to delete.</source>
        <translation>削除する検索条件を選択してください。</translation>
    </message>
    <message>
        <source>Delete selected search condition?</source>
        <translation>選択されている検索条件を削除してもよろしいですか？</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Can not find a related file.</source>
        <translation>Can not find a related file.</translation>
    </message>
    <message>
        <source>Can not open the file.</source>
        <translation>Can not open the file.</translation>
    </message>
</context>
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
