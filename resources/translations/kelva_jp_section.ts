<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>AnalysisModel</name>
    <message>
        <source>The specified cutting plane is invalid.</source>
        <translation>指定された切断面が不正です。</translation>
    </message>
</context>
<context>
    <name>CrossSectionForm</name>
    <message>
        <source>Cut</source>
        <translation>切断</translation>
    </message>
    <message>
        <source>Specify section</source>
        <translation>断面の指定</translation>
    </message>
    <message>
        <source>Specify sect.</source>
        <translation>断面指定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修正</translation>
    </message>
    <message>
        <source>Re-cut</source>
        <translation>再切断</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>show coord.</source>
        <translation>座標表示</translation>
    </message>
    <message>
        <source>read coord</source>
        <translation>座標読込</translation>
    </message>
    <message>
        <source>save coord</source>
        <translation>座標保存</translation>
    </message>
    <message>
        <source>Display method</source>
        <translation>表示方法</translation>
    </message>
    <message>
        <source>Display one side</source>
        <translation>片側表示</translation>
    </message>
    <message>
        <source>First</source>
        <translation>第一側</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>第二側</translation>
    </message>
    <message>
        <source>Section slice</source>
        <translation>断面のみ</translation>
    </message>
    <message>
        <source>Offset indicator</source>
        <translation>離隔表示</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Please specify the data file to cut.</source>
        <translation>切断するデータファイルを指定してください。</translation>
    </message>
    <message>
        <source>CSV file (*.csv);;All files (*.*)</source>
        <translation>CSVファイル (*.csv);;すべてのファイル (*.*)</translation>
    </message>
</context>
<context>
    <name>ContourLineLayer</name>
    <message>
        <source>Contour can not be generated because the value range is too large. (min = %0, max = %1, step = %2)</source>
        <translation>値の範囲が大きすぎるため、等高線を作成できません。(最小 = %0, 最大 = %1, 間隔 = %2)</translation>
    </message>
</context>
<context>
    <name>ContourLineDialog</name>
    <message>
        <source>Add Contour Line</source>
        <translation>等高線の追加</translation>
    </message>
    <message>
        <source>Index contour</source>
        <translation>計曲線</translation>
    </message>
    <message>
        <source>Intermediate contour</source>
        <translation>主曲線</translation>
    </message>
    <message>
        <source>Layer name</source>
        <translation>レイヤー名</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>間隔</translation>
    </message>
    <message>
        <source> m</source>
        <translation> m</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Please specify the parameter.</source>
        <translation>パラメーターを指定してください。</translation>
    </message>
</context>
<context>
    <name>ContourLineVisForm</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Contour Line</source>
        <translation>等高線</translation>
    </message>
    <message>
        <source>Layer name</source>
        <translation>レイヤー名</translation>
    </message>
    <message>
        <source>Contour span</source>
        <translation>等高線間隔</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Line Color</source>
        <translation>線の色</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>線の太さ</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>色の選択</translation>
    </message>
    <message>
        <source>Please input the layer name.</source>
        <translation>レイヤー名を入力してください。</translation>
    </message>
    <message>
        <source>Please input the contour span.</source>
        <translation>等高線間隔を入力してください。</translation>
    </message>
    <message>
        <source>Please input the contour span correctly.</source>
        <translation>等高線間隔を正しく入力してください。</translation>
    </message>
</context>
<context>
    <name>CrossSectionSweepDialog</name>
    <message>
        <source>Sliding section</source>
        <translation>スライド断面</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>断面</translation>
    </message>
    <message>
        <source>Specify sect.</source>
        <translation>断面指定</translation>
    </message>
    <message>
        <source>Start Cutting</source>
        <translation>切断開始</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Sliding direction</source>
        <translation>スライド方向</translation>
    </message>
    <message>
        <source>Optional section</source>
        <translation>任意断面</translation>
    </message>
    <message>
        <source>Initial position</source>
        <translation>初期位置</translation>
    </message>
    <message>
        <source>(min - max)</source>
        <translation>(最小 - 最大)</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>+ side</source>
        <translation>＋側</translation>
    </message>
    <message>
        <source>- side</source>
        <translation>－側</translation>
    </message>
    <message>
        <source>Section slice</source>
        <translation>断面のみ</translation>
    </message>
    <message>
        <source>Sliding position</source>
        <translation>スライド位置</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>ステップ</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Please specify the initial position.</source>
        <translation>初期位置を指定してください。</translation>
    </message>
    <message>
        <source>Please specify the initial position correctly.</source>
        <translation>初期位置を正しく指定してください。</translation>
    </message>
</context>
</TS>
