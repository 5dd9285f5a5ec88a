<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>InputNameDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Please type the %0.</source>
        <translation>%0 を入力してください。</translation>
    </message>
    <message>
        <source>This %0 can not be used.</source>
        <translation>この%0は使用できません。</translation>
    </message>
</context>
<context>
    <name>LinkOpener</name>
    <message>
        <source>Is it OK if the file &quot;%0&quot; is opened?</source>
        <translation>ファイル &quot;%0&quot; を開いてもよろしいですか？</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>メインウィンドウ</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>レイヤー</translation>
    </message>
    <message>
        <source>Partial View</source>
        <translation>部分表示</translation>
    </message>
    <message>
        <source>Data View</source>
        <translation>データ表示</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>モデル</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point cloud</source>
        <translation>点群</translation>
    </message>
    <message>
        <source>Ctrl+Shift+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Scale</source>
        <translation>全体表示</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redraw</source>
        <translation>再描画</translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unzoom</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Ctrl+U</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen Copy</source>
        <translation>画面コピー</translation>
    </message>
    <message>
        <source>Ctrl+Shift+C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>xy view</source>
        <translation>xy視点</translation>
    </message>
    <message>
        <source>yz view</source>
        <translation>yz視点</translation>
    </message>
    <message>
        <source>xz view</source>
        <translation>xz視点</translation>
    </message>
    <message>
        <source>Axis</source>
        <translation>座標軸</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>スケール</translation>
    </message>
    <message>
        <source>Brimtal 1</source>
        <translation>Brimtal 1</translation>
    </message>
    <message>
        <source>Brimtal 2</source>
        <translation>Brimtal 2</translation>
    </message>
    <message>
        <source>Brimtal 3</source>
        <translation>Brimtal 3</translation>
    </message>
    <message>
        <source>Geoinfo</source>
        <translation>地盤情報</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>計測</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>断面</translation>
    </message>
    <message>
        <source>Sliding section</source>
        <translation>スライド断面</translation>
    </message>
    <message>
        <source>Export DXF</source>
        <translation>DXF出力</translation>
    </message>
    <message>
        <source>Walk Through</source>
        <translation>ウォークスルー</translation>
    </message>
    <message>
        <source>Set up</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>View tool</source>
        <translation>ビューツール</translation>
    </message>
    <message>
        <source>All available files (*.dxf *wrl *.xml *.kelv *.csv *.inp *.ifc);;</source>
        <translation>対応する全てのファイル (*.dxf *wrl *.xml *.kelv *.csv *.inp *.ifc);;</translation>
    </message>
    <message>
        <source>DXF Files (*.dxf);;</source>
        <translation>DXF ファイル (*.dxf);;</translation>
    </message>
    <message>
        <source>VRML Files (*.wrl);;</source>
        <translation>VRML ファイル (*.wrl);;</translation>
    </message>
    <message>
        <source>XML Files (*.xml);;</source>
        <translation>XML ファイル (*.xml);;</translation>
    </message>
    <message>
        <source>KELVA Files (*.kelv);;</source>
        <translation>KELVA ファイル (*.kelv);;</translation>
    </message>
    <message>
        <source>Simple Forms (simple_form.csv);;</source>
        <translation>簡易フォーム (simple_form.csv);;</translation>
    </message>
    <message>
        <source>Zelvo Files (zelvo.csv);;</source>
        <translation>Zelvo ファイル (zelvo.csv);;</translation>
    </message>
    <message>
        <source>UCD Files (*.inp);;</source>
        <translation>UCD ファイル (*.inp);;</translation>
    </message>
    <message>
        <source>CSV Files (*.csv);;</source>
        <translation>CSV ファイル (*.csv);;</translation>
    </message>
    <message>
        <source>LandXML Files (*.xml);;</source>
        <translation>LandXML ファイル (*.xml);;</translation>
    </message>
    <message>
        <source>Single voxel Files (*.svl);;</source>
        <translation>単一ボクセル ファイル (*.svl);;</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>全てのファイル (*.*)</translation>
    </message>
    <message>
        <source>Please specify the model file to open.</source>
        <translation>開くモデルファイルを指定してください。</translation>
    </message>
    <message>
        <source>Please specify the point cloud file to open.</source>
        <translation>開く点群ファイルを指定してください。</translation>
    </message>
    <message>
        <source>Point cloud data (*.txt *.las);;All files (*.*)</source>
        <translation>点群データ (*.txt *.las);;すべてのファイル (*.*)</translation>
    </message>
    <message>
        <source>Failed in reading the pointcloud file.</source>
        <translation>点群ファイルの読み込みに失敗しました。</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is of a kind that cannot be opened.</source>
        <translation>ファイル &quot;%1&quot; は開くことのできない種類のファイルです。</translation>
    </message>
    <message>
        <source>Failed in reading the data file.</source>
        <translation>データファイルの読み込みに失敗しました。</translation>
    </message>
    <message>
        <source>Please specify the folder to export the dxf file of section.</source>
        <translation>断面DXFファイルの出力先を指定してください。</translation>
    </message>
    <message>
        <source>DXF file (*.dxf);;All files (*.*)</source>
        <translation>DXF ファイル (*.dxf);;全てのファイル (*.*)</translation>
    </message>
    <message>
        <source>Exporting a dxf file of section has been completed.</source>
        <translation>断面DXFファイルの出力が完了しました。</translation>
    </message>
    <message>
        <source>Can not open the link file.</source>
        <translation>リンクファイルを開けません。</translation>
    </message>
</context>
<context>
    <name>PartialZoomWidget</name>
    <message>
        <source>Sub View Tool</source>
        <translation>サブビューツール</translation>
    </message>
    <message>
        <source>XY Viewpoint</source>
        <translation>XY視点</translation>
    </message>
    <message>
        <source>YZ Viewpoint</source>
        <translation>YZ視点</translation>
    </message>
    <message>
        <source>XZ Viewpoint</source>
        <translation>XZ視点</translation>
    </message>
    <message>
        <source>Auto Scale</source>
        <translation>全体表示</translation>
    </message>
    <message>
        <source>Show Marker</source>
        <translation>マーカー表示</translation>
    </message>
    <message>
        <source>Interlock</source>
        <translation>連動</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Newer %0 program exists in this computer.</source>
        <translation>このコンピュータには新しい%0プログラムがあります。</translation>
    </message>
    <message>
        <source>Do you use this old %0 Program?</source>
        <translation>この古い%0プログラムを使用しますか？</translation>
    </message>
    <message>
        <source>Cannot find the specified input file.</source>
        <translation>指定された入力ファイルが見つかりません。</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
</context>
<context>
    <name>SelectFileDialog</name>
    <message>
        <source>Related File List</source>
        <translation>関連ファイル一覧</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Please select a file to open.</source>
        <translation>開くファイルを選択してください。</translation>
    </message>
    <message>
        <source>Can not open the file.</source>
        <translation>ファイルを開けません。</translation>
    </message>
</context>
</TS>
