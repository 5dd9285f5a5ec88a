<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>GLWidget</name>
    <message>
        <source>The specified cutting plane is invalid.</source>
        <translation>指定された切断面が不正です。</translation>
    </message>
    <message>
        <source>Cannot write the section point file.</source>
        <translation>断面点ファイルに書き込めません。</translation>
    </message>
</context>
<context>
    <name>SectionPointFile</name>
    <message>
        <source>Cannot open the section point file.</source>
        <translation>断面点ファイルを開けません。</translation>
    </message>
    <message>
        <source>The section point file holds more than %1 points.</source>
        <translation>断面点ファイルの点の数が%1を超えています。</translation>
    </message>
    <message>
        <source>Line %1 of the section point file holds a number that is not finite.</source>
        <translation>断面点ファイルの%1行目に有限でない数値があります。</translation>
    </message>
</context>
<context>
    <name>WTRoute</name>
    <message>
        <source>Line %1 holds a number that is not finite.</source>
        <translation>%1行目に有限でない数値があります。</translation>
    </message>
</context>
<context>
    <name>MouseModeMessageForm</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>ConfigForm</name>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Viewport</source>
        <translation>ビューポート</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>Shadows</source>
        <translation>陰影</translation>
    </message>
    <message>
        <source>Projection method</source>
        <translation>投影方法</translation>
    </message>
    <message>
        <source>Perspective</source>
        <translation>透視投影</translation>
    </message>
    <message>
        <source>Parallel</source>
        <translation>平行投影</translation>
    </message>
    <message>
        <source>Rendered viewport</source>
        <translation>表示方法</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>スムーズ</translation>
    </message>
    <message>
        <source>Flat</source>
        <translation>フラット</translation>
    </message>
    <message>
        <source>Wireframe</source>
        <translation>ワイヤーフレーム</translation>
    </message>
    <message>
        <source>Typical line</source>
        <translation>特徴線</translation>
    </message>
    <message>
        <source>Light position</source>
        <translation>光源位置</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>真上</translation>
    </message>
    <message>
        <source>Light height</source>
        <translation>光源高さ</translation>
    </message>
    <message>
        <source>(Elevation angle)</source>
        <translation>(仰角)</translation>
    </message>
    <message>
        <source>Light color</source>
        <translation>光源色</translation>
    </message>
    <message>
        <source>Ambient light color</source>
        <translation>環境光色</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>グラデーション</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>スケール</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>ラベル</translation>
    </message>
    <message>
        <source>X Axis</source>
        <translation>X軸</translation>
    </message>
    <message>
        <source>Y Axis</source>
        <translation>Y軸</translation>
    </message>
    <message>
        <source>Z Axis</source>
        <translation>Z軸</translation>
    </message>
    <message>
        <source>Mouse operation</source>
        <translation>マウス操作</translation>
    </message>
    <message>
        <source>Mouse button</source>
        <translation>マウスボタン</translation>
    </message>
    <message>
        <source>Modifier</source>
        <translation>修飾キー</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>回転</translation>
    </message>
    <message>
        <source>Migration</source>
        <translation>移動</translation>
    </message>
    <message>
        <source>Zoom direction of mouse scroll wheel</source>
        <translation>マウスホイールのズーム方向</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>中央</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Back to front</source>
        <translation>奥から手前</translation>
    </message>
    <message>
        <source>Front to back</source>
        <translation>手前から奥</translation>
    </message>
    <message>
        <source>No shadow</source>
        <translation>陰影なし</translation>
    </message>
    <message>
        <source>Bake shadows by detection of typical line.</source>
        <translation>特徴線の検出により陰影を付ける。</translation>
    </message>
    <message>
        <source>Bake shadows by the angle formed by light and a surface.</source>
        <translation>光と面のなす角により陰影を付ける。</translation>
    </message>
    <message>
        <source>Darkness</source>
        <translation>濃さ</translation>
    </message>
    <message>
        <source>light</source>
        <translation>薄</translation>
    </message>
    <message>
        <source>dark</source>
        <translation>濃</translation>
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
        <source>Apply</source>
        <translation>適用</translation>
    </message>
</context>
<context>
    <name>WalkThroughPanel</name>
    <message>
        <source>Dialog</source>
        <translation>ダイアログ</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>ピッチ</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>速度</translation>
    </message>
    <message>
        <source>Open Route File</source>
        <translation>経路ファイルを開く</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>前進</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>後退</translation>
    </message>
    <message>
        <source>Please specify the path file to open.</source>
        <translation>開く経路ファイルを指定してください。</translation>
    </message>
    <message>
        <source>Path files (*.wtp *.csv);;</source>
        <translation>経路ファイル (*.wtp *.csv);;</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>すべてのファイル (*.*)</translation>
    </message>
    <message>
        <source>Cannot read the route file.</source>
        <translation>経路ファイルを読み込めません。</translation>
    </message>
</context>
<context>
    <name>WTSurfaceDefineForm</name>
    <message>
        <source>Wlakthrough ground surface setting</source>
        <translation>ウォークスルー地表面の設定</translation>
    </message>
    <message>
        <source>Keep the height of the viewpoint at the constant offset from target layers.</source>
        <translation>視点の高さを対象レイヤから一定の高さに保ちます。</translation>
    </message>
    <message>
        <source>Target Layers</source>
        <translation>対象レイヤ</translation>
    </message>
    <message>
        <source>Check All</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>すべて解除</translation>
    </message>
</context>
</TS>
