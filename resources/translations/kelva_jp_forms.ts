<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>LayerConfigDialog</name>
    <message>
        <source>Layer Setting</source>
        <translation>レイヤー設定</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>透明度</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>透明</translation>
    </message>
    <message>
        <source>Opaque</source>
        <translation>不透明</translation>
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
    <message>
        <source>Select color</source>
        <translation>色の選択</translation>
    </message>
</context>
<context>
    <name>SimpleCircleVisForm</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>円</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Depends on the item value.</source>
        <translation>項目の値に依存</translation>
    </message>
    <message>
        <source>Item : </source>
        <translation>項目 : </translation>
    </message>
    <message>
        <source>(min : -----, max : -----)</source>
        <translation>(最小 : -----, 最大 : -----)</translation>
    </message>
    <message>
        <source>Scale factor</source>
        <translation>スケール係数</translation>
    </message>
    <message>
        <source>(m/value)</source>
        <translation>(m/値)</translation>
    </message>
    <message>
        <source>Fixed size</source>
        <translation>固定サイズ</translation>
    </message>
    <message>
        <source>Diameter</source>
        <translation>直径</translation>
    </message>
    <message>
        <source>(m)</source>
        <translation>(m)</translation>
    </message>
    <message>
        <source>Drawing plane</source>
        <translation>描画平面</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>反転</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Color scale</source>
        <translation>カラースケール</translation>
    </message>
    <message>
        <source>Fixed color</source>
        <translation>固定色</translation>
    </message>
    <message>
        <source>Color : </source>
        <translation>色 : </translation>
    </message>
    <message>
        <source>Please input the size of the circle.</source>
        <translation>円のサイズを入力してください。</translation>
    </message>
</context>
<context>
    <name>SimplePolylineVisForm</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>グラフ</translation>
    </message>
    <message>
        <source>Axis</source>
        <translation>軸</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>目盛</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>ラベル</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>項目</translation>
    </message>
    <message>
        <source>(min : -----, max : -----)</source>
        <translation>(最小 : -----, 最大 : -----)</translation>
    </message>
    <message>
        <source>Drawing plane</source>
        <translation>描画平面</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>反転</translation>
    </message>
    <message>
        <source>Scale factor</source>
        <translation>スケール係数</translation>
    </message>
    <message>
        <source>(m/value)</source>
        <translation>(m/値)</translation>
    </message>
    <message>
        <source>Line color</source>
        <translation>線の色</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>線の太さ</translation>
    </message>
    <message>
        <source>Display axis</source>
        <translation>軸を表示</translation>
    </message>
    <message>
        <source>Axis color </source>
        <translation>軸の色 </translation>
    </message>
    <message>
        <source>Axis width </source>
        <translation>軸の太さ </translation>
    </message>
    <message>
        <source>Display scale</source>
        <translation>目盛を表示</translation>
    </message>
    <message>
        <source>Scale setting</source>
        <translation>目盛の設定</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>最小値</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>最大値</translation>
    </message>
    <message>
        <source>Number of divisions</source>
        <translation>分割数</translation>
    </message>
    <message>
        <source>Scale color</source>
        <translation>目盛の色</translation>
    </message>
    <message>
        <source>Scale width</source>
        <translation>目盛の太さ</translation>
    </message>
    <message>
        <source>Display label</source>
        <translation>ラベルを表示</translation>
    </message>
    <message>
        <source>Label size</source>
        <translation>ラベルのサイズ</translation>
    </message>
    <message>
        <source>Label color</source>
        <translation>ラベルの色</translation>
    </message>
    <message>
        <source>Number of decimal places</source>
        <translation>小数点以下の桁数</translation>
    </message>
    <message>
        <source>Please input the scaling factor.</source>
        <translation>スケール係数を入力してください。</translation>
    </message>
    <message>
        <source>Please input a number of divisions from 1 to 1000.</source>
        <translation>分割数を1から1000の範囲で入力してください。</translation>
    </message>
</context>
<context>
    <name>SimpleQuadVisForm</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Depends on the item value.</source>
        <translation>項目の値に依存</translation>
    </message>
    <message>
        <source>Item : </source>
        <translation>項目 : </translation>
    </message>
    <message>
        <source>(min : -----, max : -----)</source>
        <translation>(最小 : -----, 最大 : -----)</translation>
    </message>
    <message>
        <source>Scale factor</source>
        <translation>スケール係数</translation>
    </message>
    <message>
        <source>(m/value)</source>
        <translation>(m/値)</translation>
    </message>
    <message>
        <source>Fixed size</source>
        <translation>固定サイズ</translation>
    </message>
    <message>
        <source>(m)</source>
        <translation>(m)</translation>
    </message>
    <message>
        <source>Drawing plane</source>
        <translation>描画平面</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>反転</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Color depends on the item value.</source>
        <translation>色は項目の値に依存</translation>
    </message>
    <message>
        <source>Color scale</source>
        <translation>カラースケール</translation>
    </message>
    <message>
        <source>Fixed color</source>
        <translation>固定色</translation>
    </message>
    <message>
        <source>Color : </source>
        <translation>色 : </translation>
    </message>
    <message>
        <source>Axis</source>
        <translation>軸</translation>
    </message>
    <message>
        <source>Display axis</source>
        <translation>軸を表示</translation>
    </message>
    <message>
        <source>Axis color</source>
        <translation>軸の色</translation>
    </message>
    <message>
        <source>Axis width</source>
        <translation>軸の太さ</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>ラベル</translation>
    </message>
    <message>
        <source>Display label</source>
        <translation>ラベルを表示</translation>
    </message>
    <message>
        <source>Label size</source>
        <translation>ラベルのサイズ</translation>
    </message>
    <message>
        <source>Label color</source>
        <translation>ラベルの色</translation>
    </message>
    <message>
        <source>Number of decimal places</source>
        <translation>小数点以下の桁数</translation>
    </message>
    <message>
        <source>Please input the size of the rectangle.</source>
        <translation>矩形のサイズを入力してください。</translation>
    </message>
</context>
<context>
    <name>SimpleShapeVisForm</name>
    <message>
        <source>Please input the scaling factor.</source>
        <translation>スケール係数を入力してください。</translation>
    </message>
</context>
<context>
    <name>VisWidgetBase</name>
    <message>
        <source>Select Color</source>
        <translation>色の選択</translation>
    </message>
    <message>
        <source>(min : -----, max : -----)</source>
        <translation>(最小 : -----, 最大 : -----)</translation>
    </message>
</context>
<context>
    <name>VisualizationWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Data : </source>
        <translation>データ : </translation>
    </message>
    <message>
        <source>Step : </source>
        <translation>ステップ : </translation>
    </message>
    <message>
        <source>Set up visualization</source>
        <translation>可視化設定</translation>
    </message>
    <message>
        <source>Animation</source>
        <translation>アニメーション</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Please specify the DXF file destination.</source>
        <translation>DXFファイルの出力先を指定してください。</translation>
    </message>
    <message>
        <source>DXF Files (*.dxf);;All Files (*.*)</source>
        <translation>DXFファイル (*.dxf);;すべてのファイル (*.*)</translation>
    </message>
    <message>
        <source>DXF file export has completed.</source>
        <translation>DXFファイルのエクスポートが完了しました。</translation>
    </message>
    <message>
        <source>Current data does not have time series data.</source>
        <translation>現在のデータには時系列データがありません。</translation>
    </message>
</context>
<context>
    <name>NewVisLayerDialog</name>
    <message>
        <source>New visualization layer</source>
        <translation>新しい可視化レイヤー</translation>
    </message>
    <message>
        <source>Layer name</source>
        <translation>レイヤー名</translation>
    </message>
    <message>
        <source>Object data</source>
        <translation>オブジェクトデータ</translation>
    </message>
    <message>
        <source>Visualization type</source>
        <translation>可視化タイプ</translation>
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
        <source>Visualization Layer</source>
        <translation>可視化レイヤー</translation>
    </message>
    <message>
        <source>Please specify layer name.</source>
        <translation>レイヤー名を指定してください。</translation>
    </message>
    <message>
        <source>This layer name is already used. Please specify another layer name.</source>
        <translation>このレイヤー名は既に使われています。別のレイヤー名を指定してください。</translation>
    </message>
    <message>
        <source>This visualization type cannot be made on this data.</source>
        <translation>このデータにはこの可視化タイプを作成できません。</translation>
    </message>
</context>
<context>
    <name>SimplePointVisForm</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Depends on the item value.</source>
        <translation>項目の値に依存</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>項目</translation>
    </message>
    <message>
        <source>(min : -----, max : -----)</source>
        <translation>(最小 : -----, 最大 : -----)</translation>
    </message>
    <message>
        <source>Color scale</source>
        <translation>カラースケール</translation>
    </message>
    <message>
        <source>Fixed color</source>
        <translation>固定色</translation>
    </message>
    <message>
        <source>Depending on the item value.</source>
        <translation>項目の値に依存</translation>
    </message>
    <message>
        <source>Scale factor</source>
        <translation>倍率</translation>
    </message>
    <message>
        <source>(pixel/value)</source>
        <translation>(ピクセル/値)</translation>
    </message>
    <message>
        <source>Fixed size</source>
        <translation>固定サイズ</translation>
    </message>
    <message>
        <source>(pixel)</source>
        <translation>(ピクセル)</translation>
    </message>
    <message>
        <source>Please input the scaling factor.</source>
        <translation>倍率を入力してください。</translation>
    </message>
    <message>
        <source>Please input the size of the point.</source>
        <translation>点のサイズを入力してください。</translation>
    </message>
</context>
<context>
    <name>TimeSeriesVisForm</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Color depends on the item value.</source>
        <translation>色は項目の値に依存</translation>
    </message>
    <message>
        <source>(min : -----, max : -----)</source>
        <translation>(最小 : -----, 最大 : -----)</translation>
    </message>
    <message>
        <source>Color scale</source>
        <translation>カラースケール</translation>
    </message>
    <message>
        <source>Fixed color</source>
        <translation>固定色</translation>
    </message>
    <message>
        <source>Color : </source>
        <translation>色 : </translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>透明度</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>透明</translation>
    </message>
    <message>
        <source>Opaque</source>
        <translation>不透明</translation>
    </message>
    <message>
        <source>Transform</source>
        <translation>変形</translation>
    </message>
    <message>
        <source>Deform according to value</source>
        <translation>値に応じて変形</translation>
    </message>
    <message>
        <source>Coordinate</source>
        <translation>座標</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Plane</source>
        <translation>面</translation>
    </message>
    <message>
        <source>+Z</source>
        <translation>+Z</translation>
    </message>
    <message>
        <source>-Z</source>
        <translation>-Z</translation>
    </message>
    <message>
        <source>Scale factor</source>
        <translation>スケール係数</translation>
    </message>
    <message>
        <source>(m/value)</source>
        <translation>(m/値)</translation>
    </message>
</context>
<context>
    <name>ZelvoCylinderVisForm</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Time series</source>
        <translation>時系列</translation>
    </message>
    <message>
        <source>Time series data</source>
        <translation>時系列データ</translation>
    </message>
    <message>
        <source>Time field : </source>
        <translation>時刻項目 : </translation>
    </message>
    <message>
        <source>Show object history</source>
        <translation>オブジェクトの履歴を表示</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Depends on the item value.</source>
        <translation>項目の値に依存</translation>
    </message>
    <message>
        <source>Item : </source>
        <translation>項目 : </translation>
    </message>
    <message>
        <source>(min : -----, max : -----)</source>
        <translation>(最小 : -----, 最大 : -----)</translation>
    </message>
    <message>
        <source>Color scale</source>
        <translation>カラースケール</translation>
    </message>
    <message>
        <source>Depend on the object color</source>
        <translation>オブジェクトの色に依存</translation>
    </message>
    <message>
        <source>Fixed color</source>
        <translation>固定色</translation>
    </message>
    <message>
        <source>Color : </source>
        <translation>色 : </translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Position from base point</source>
        <translation>基準点からの位置</translation>
    </message>
    <message>
        <source>Depending on the item value.</source>
        <translation>項目の値に依存</translation>
    </message>
    <message>
        <source>Scale factor : </source>
        <translation>スケール係数 : </translation>
    </message>
    <message>
        <source>(m/value)</source>
        <translation>(m/値)</translation>
    </message>
    <message>
        <source>Fixed position</source>
        <translation>固定位置</translation>
    </message>
    <message>
        <source>Size : </source>
        <translation>サイズ : </translation>
    </message>
    <message>
        <source>(m)</source>
        <translation>(m)</translation>
    </message>
    <message>
        <source>Size(Length)</source>
        <translation>サイズ(長さ)</translation>
    </message>
    <message>
        <source>Fixed size</source>
        <translation>固定サイズ</translation>
    </message>
    <message>
        <source>Size(Radius)</source>
        <translation>サイズ(半径)</translation>
    </message>
    <message>
        <source>Mesh</source>
        <translation>メッシュ</translation>
    </message>
    <message>
        <source>Number of circumferential divisions</source>
        <translation>円周方向の分割数</translation>
    </message>
    <message>
        <source>(4 - 40)</source>
        <translation>(4 - 40)</translation>
    </message>
    <message>
        <source>Please input the length of the cylinder.</source>
        <translation>円柱の長さを入力してください。</translation>
    </message>
    <message>
        <source>Please input the radius scaling factor.</source>
        <translation>半径のスケール係数を入力してください。</translation>
    </message>
    <message>
        <source>Please input the radius of the cylinder.</source>
        <translation>円柱の半径を入力してください。</translation>
    </message>
</context>
<context>
    <name>ZelvoGlyphVisForm</name>
    <message>
        <source>&lt;Data time&gt;</source>
        <translation>&lt;データ時刻&gt;</translation>
    </message>
    <message>
        <source>Please specify the item.</source>
        <translation>項目を指定してください。</translation>
    </message>
    <message>
        <source>Please input the position scaling factor.</source>
        <translation>位置のスケール係数を入力してください。</translation>
    </message>
    <message>
        <source>Please input the position from base point.</source>
        <translation>基準点からの位置を入力してください。</translation>
    </message>
    <message>
        <source>Please input the length scaling factor.</source>
        <translation>長さのスケール係数を入力してください。</translation>
    </message>
</context>
<context>
    <name>ZelvoHexaVisForm</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Time series</source>
        <translation>時系列</translation>
    </message>
    <message>
        <source>Time series data</source>
        <translation>時系列データ</translation>
    </message>
    <message>
        <source>Time field : </source>
        <translation>時刻項目 : </translation>
    </message>
    <message>
        <source>Show object history</source>
        <translation>オブジェクトの履歴を表示</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Depends on the item value.</source>
        <translation>項目の値に依存</translation>
    </message>
    <message>
        <source>Item : </source>
        <translation>項目 : </translation>
    </message>
    <message>
        <source>(min : -----, max : -----)</source>
        <translation>(最小 : -----, 最大 : -----)</translation>
    </message>
    <message>
        <source>Color scale</source>
        <translation>カラースケール</translation>
    </message>
    <message>
        <source>Depend on the object color</source>
        <translation>オブジェクトの色に依存</translation>
    </message>
    <message>
        <source>Fixed color</source>
        <translation>固定色</translation>
    </message>
    <message>
        <source>Color : </source>
        <translation>色 : </translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Position from base point</source>
        <translation>基準点からの位置</translation>
    </message>
    <message>
        <source>Depending on the item value.</source>
        <translation>項目の値に依存</translation>
    </message>
    <message>
        <source>Scale factor : </source>
        <translation>スケール係数 : </translation>
    </message>
    <message>
        <source>(m/value)</source>
        <translation>(m/値)</translation>
    </message>
    <message>
        <source>Fixed position</source>
        <translation>固定位置</translation>
    </message>
    <message>
        <source>Size : </source>
        <translation>サイズ : </translation>
    </message>
    <message>
        <source>(m)</source>
        <translation>(m)</translation>
    </message>
    <message>
        <source>Size(Length)</source>
        <translation>サイズ(長さ)</translation>
    </message>
    <message>
        <source>Fixed size</source>
        <translation>固定サイズ</translation>
    </message>
    <message>
        <source>Size(Width)</source>
        <translation>サイズ(幅)</translation>
    </message>
    <message>
        <source>Please input the length of the hexahedron.</source>
        <translation>六面体の長さを入力してください。</translation>
    </message>
    <message>
        <source>Please input the width scaling factor.</source>
        <translation>幅のスケール係数を入力してください。</translation>
    </message>
    <message>
        <source>Please input the width of the hexahedron.</source>
        <translation>六面体の幅を入力してください。</translation>
    </message>
</context>
<context>
    <name>SimpleSphereVisForm</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Depends on the item value.</source>
        <translation>項目の値に依存</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>項目</translation>
    </message>
    <message>
        <source>(min : -----, max : -----)</source>
        <translation>(最小 : -----, 最大 : -----)</translation>
    </message>
    <message>
        <source>Color scale</source>
        <translation>カラースケール</translation>
    </message>
    <message>
        <source>Fixed color</source>
        <translation>固定色</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Scale factor</source>
        <translation>スケール係数</translation>
    </message>
    <message>
        <source>(m/value)</source>
        <translation>(m/値)</translation>
    </message>
    <message>
        <source>Fixed size</source>
        <translation>固定サイズ</translation>
    </message>
    <message>
        <source>(m)</source>
        <translation>(m)</translation>
    </message>
    <message>
        <source>Mesh</source>
        <translation>メッシュ</translation>
    </message>
    <message>
        <source>Number of circumferential divisions</source>
        <translation>円周方向の分割数</translation>
    </message>
    <message>
        <source>(4 - 40)</source>
        <translation>(4 - 40)</translation>
    </message>
    <message>
        <source>Please input the size of the sphere.</source>
        <translation>球のサイズを入力してください。</translation>
    </message>
</context>
<context>
    <name>SimpleCylinderVisForm</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Depends on the item value.</source>
        <translation>項目の値に依存</translation>
    </message>
    <message>
        <source>Item : </source>
        <translation>項目 : </translation>
    </message>
    <message>
        <source>(min : -----, max : -----)</source>
        <translation>(最小 : -----, 最大 : -----)</translation>
    </message>
    <message>
        <source>Color scale</source>
        <translation>カラースケール</translation>
    </message>
    <message>
        <source>Fixed color</source>
        <translation>固定色</translation>
    </message>
    <message>
        <source>Color : </source>
        <translation>色 : </translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Depending on the item value.</source>
        <translation>項目の値に依存</translation>
    </message>
    <message>
        <source>Scale factor : </source>
        <translation>スケール係数 : </translation>
    </message>
    <message>
        <source>(m/value)</source>
        <translation>(m/値)</translation>
    </message>
    <message>
        <source>Fixed size</source>
        <translation>固定サイズ</translation>
    </message>
    <message>
        <source>Size : </source>
        <translation>サイズ : </translation>
    </message>
    <message>
        <source>(m)</source>
        <translation>(m)</translation>
    </message>
    <message>
        <source>Mesh</source>
        <translation>メッシュ</translation>
    </message>
    <message>
        <source>Number of circumferential divisions</source>
        <translation>円周方向の分割数</translation>
    </message>
    <message>
        <source>(4 - 40)</source>
        <translation>(4 - 40)</translation>
    </message>
    <message>
        <source>Please input the size of the cylinder.</source>
        <translation>円柱のサイズを入力してください。</translation>
    </message>
</context>
<context>
    <name>SimpleHexaHedronVisForm</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Depends on the item value.</source>
        <translation>項目の値に依存</translation>
    </message>
    <message>
        <source>Item : </source>
        <translation>項目 : </translation>
    </message>
    <message>
        <source>(min : -----, max : -----)</source>
        <translation>(最小 : -----, 最大 : -----)</translation>
    </message>
    <message>
        <source>Color scale</source>
        <translation>カラースケール</translation>
    </message>
    <message>
        <source>Fixed color</source>
        <translation>固定色</translation>
    </message>
    <message>
        <source>Color : </source>
        <translation>色 : </translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Scale factor : </source>
        <translation>スケール係数 : </translation>
    </message>
    <message>
        <source>(m/value)</source>
        <translation>(m/値)</translation>
    </message>
    <message>
        <source>Fixed size</source>
        <translation>固定サイズ</translation>
    </message>
    <message>
        <source>Size : </source>
        <translation>サイズ : </translation>
    </message>
    <message>
        <source>(m)</source>
        <translation>(m)</translation>
    </message>
    <message>
        <source>Please input the size of the hexahedron.</source>
        <translation>六面体のサイズを入力してください。</translation>
    </message>
</context>
<context>
    <name>SimplePolarVectorVisForm</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Component</source>
        <translation>成分</translation>
    </message>
    <message>
        <source>Horizontal angle</source>
        <translation>水平角</translation>
    </message>
    <message>
        <source>Zenith angle</source>
        <translation>天頂角</translation>
    </message>
    <message>
        <source>Vector length</source>
        <translation>ベクトル長</translation>
    </message>
    <message>
        <source>Depends on the item value.</source>
        <translation>項目の値に依存</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>項目</translation>
    </message>
    <message>
        <source>Scale factor</source>
        <translation>スケール係数</translation>
    </message>
    <message>
        <source>(m/value)</source>
        <translation>(m/値)</translation>
    </message>
    <message>
        <source>Fixed length</source>
        <translation>固定長</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>長さ</translation>
    </message>
    <message>
        <source>(m)</source>
        <translation>(m)</translation>
    </message>
    <message>
        <source>History</source>
        <translation>履歴</translation>
    </message>
    <message>
        <source>Show history</source>
        <translation>履歴を表示</translation>
    </message>
    <message>
        <source>Drawing vector</source>
        <translation>ベクトル描画</translation>
    </message>
    <message>
        <source>Vector color</source>
        <translation>ベクトル色</translation>
    </message>
    <message>
        <source>Color scale</source>
        <translation>カラースケール</translation>
    </message>
    <message>
        <source>Fixed color</source>
        <translation>固定色</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Vector width</source>
        <translation>ベクトル幅</translation>
    </message>
    <message>
        <source>(pixel/value)</source>
        <translation>(ピクセル/値)</translation>
    </message>
    <message>
        <source>Fixed width</source>
        <translation>固定幅</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>(pixel)</source>
        <translation>(ピクセル)</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>矢印</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>オフセット</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Connecting line</source>
        <translation>接続線</translation>
    </message>
    <message>
        <source>Draw vertex connecting line</source>
        <translation>頂点接続線を描画</translation>
    </message>
    <message>
        <source>Line color</source>
        <translation>線の色</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>線幅</translation>
    </message>
    <message>
        <source>Draw arrow</source>
        <translation>矢印を描画</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Optional drawing</source>
        <translation>オプション描画</translation>
    </message>
    <message>
        <source>Draw sphere</source>
        <translation>球を描画</translation>
    </message>
    <message>
        <source>Sphere color</source>
        <translation>球の色</translation>
    </message>
    <message>
        <source>()</source>
        <translation>()</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>透明</translation>
    </message>
    <message>
        <source>Opaque</source>
        <translation>不透明</translation>
    </message>
    <message>
        <source>Number of circumferential divisions</source>
        <translation>円周方向の分割数</translation>
    </message>
    <message>
        <source>(4 - 80)</source>
        <translation>(4 - 80)</translation>
    </message>
    <message>
        <source>Auxiliary line</source>
        <translation>補助線</translation>
    </message>
    <message>
        <source>Draw east-west south-north Line</source>
        <translation>東西南北線を描画</translation>
    </message>
    <message>
        <source>Draw horizontal circle</source>
        <translation>水平円を描画</translation>
    </message>
    <message>
        <source>Please specify the angle items.</source>
        <translation>角度の項目を指定してください。</translation>
    </message>
    <message>
        <source>Please input the scaling factor.</source>
        <translation>スケール係数を入力してください。</translation>
    </message>
    <message>
        <source>Please input the length of the vector.</source>
        <translation>ベクトルの長さを入力してください。</translation>
    </message>
    <message>
        <source>Please input the width of the vector.</source>
        <translation>ベクトルの幅を入力してください。</translation>
    </message>
    <message>
        <source>Please input the width of the line.</source>
        <translation>線の幅を入力してください。</translation>
    </message>
</context>
<context>
    <name>SimpleGlyphVisForm</name>
    <message>
        <source>Please input the scaling factor.</source>
        <translation>スケール係数を入力してください。</translation>
    </message>
</context>
<context>
    <name>UcdVisForm</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>UCD visualization</source>
        <translation>UCD可視化</translation>
    </message>
    <message>
        <source>Contour</source>
        <translation>コンター</translation>
    </message>
    <message>
        <source>Vector</source>
        <translation>ベクトル</translation>
    </message>
    <message>
        <source>Item 1</source>
        <translation>項目1</translation>
    </message>
    <message>
        <source>Item 2</source>
        <translation>項目2</translation>
    </message>
    <message>
        <source>Item 3</source>
        <translation>項目3</translation>
    </message>
    <message>
        <source>Color scale</source>
        <translation>カラースケール</translation>
    </message>
</context>
</TS>
