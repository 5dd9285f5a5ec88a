<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>KelvFileInterface</name>
    <message>
        <source>Failed to open the kelv file.</source>
        <translation>kelvファイルを開けませんでした。</translation>
    </message>
    <message>
        <source>Failed in reading the data file in kelv file.</source>
        <translation>kelvファイル内のデータファイルの読み込みに失敗しました。</translation>
    </message>
    <message>
        <source>Reading of the kelv file has been canceled.</source>
        <translation>kelvファイルの読み込みを中止しました。</translation>
    </message>
    <message>
        <source>Failed to create a temporal link file.</source>
        <translation>一時リンクファイルを作成できませんでした。</translation>
    </message>
    <message>
        <source>The kelv file is nested too deeply.</source>
        <translation>kelvファイルの入れ子が深すぎます。</translation>
    </message>
</context>
<context>
    <name>PasswordInputDialog</name>
    <message>
        <source>Type the password</source>
        <translation>パスワードの入力</translation>
    </message>
    <message>
        <source>Please type the password.</source>
        <translation>パスワードを入力してください。</translation>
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
        <source>Please input password.</source>
        <translation>パスワードを入力してください。</translation>
    </message>
    <message>
        <source>Wrong password.</source>
        <translation>パスワードが違います。</translation>
    </message>
</context>
<context>
    <name>SimpleFormInterface</name>
    <message>
        <source>Reading the simple forms file...</source>
        <translation>簡易形式ファイルを読み込んでいます...</translation>
    </message>
    <message>
        <source>Reading of the simple forms file has been completed.</source>
        <translation>簡易形式ファイルの読み込みが完了しました。</translation>
    </message>
    <message>
        <source>Failed in reading the simple forms file.</source>
        <translation>簡易形式ファイルの読み込みに失敗しました。</translation>
    </message>
    <message>
        <source>Cannot open the simple forms file.</source>
        <translation>簡易形式ファイルを開けません。</translation>
    </message>
    <message>
        <source>Illegal format (simple forms).</source>
        <translation>形式が不正です（簡易形式）。</translation>
    </message>
    <message>
        <source>Cannot open the simple forms pt data file.</source>
        <translation>簡易形式のptデータファイルを開けません。</translation>
    </message>
    <message>
        <source>Cannot open the simple forms pline data file.</source>
        <translation>簡易形式のplineデータファイルを開けません。</translation>
    </message>
    <message>
        <source>Cannot open the simple forms sec data file.</source>
        <translation>簡易形式のsecデータファイルを開けません。</translation>
    </message>
    <message>
        <source>Step data is illegal.</source>
        <translation>ステップデータが不正です。</translation>
    </message>
    <message>
        <source>Cannot open the simple forms visualization file.</source>
        <translation>簡易形式の可視化設定ファイルを開けません。</translation>
    </message>
</context>
<context>
    <name>SourceInterface</name>
    <message>
        <source>Cannot open the visualization file.</source>
        <translation>可視化設定ファイルを開けません。</translation>
    </message>
    <message>
        <source>Cannot write the visualization file.</source>
        <translation>可視化設定ファイルを書き込めません。</translation>
    </message>
    <message>
        <source>Reading the voxel data...</source>
        <translation>ボクセルデータを読み込んでいます...</translation>
    </message>
    <message>
        <source>Reading of the voxel data has been completed.</source>
        <translation>ボクセルデータの読み込みが完了しました。</translation>
    </message>
    <message>
        <source>Failed in reading the voxel data.</source>
        <translation>ボクセルデータの読み込みに失敗しました。</translation>
    </message>
    <message>
        <source>Creating the voxel mesh...</source>
        <translation>ボクセルメッシュを作成しています...</translation>
    </message>
    <message>
        <source>Creating of the voxel mesh has been completed.</source>
        <translation>ボクセルメッシュの作成が完了しました。</translation>
    </message>
    <message>
        <source>Cannot open the voxel file.</source>
        <translation>ボクセルファイルを開けません。</translation>
    </message>
    <message>
        <source>Invalid Voxel data.</source>
        <translation>不正なボクセルデータです。</translation>
    </message>
</context>
<context>
    <name>StlInterface</name>
    <message>
        <source>The stl file is too large to be read.</source>
        <translation>stlファイルが大きすぎて読み込めません。</translation>
    </message>
    <message>
        <source>Cannot open the stl file.</source>
        <translation>stlファイルを開けません。</translation>
    </message>
    <message>
        <source>Binary stl files cannot be read. Please save the data as ASCII stl.</source>
        <translation>バイナリ形式のstlファイルは読み込めません。ASCII形式のstlで保存してください。</translation>
    </message>
    <message>
        <source>Reading the stl data...</source>
        <translation>stlデータを読み込んでいます...</translation>
    </message>
    <message>
        <source>Reading the stl data is finished.</source>
        <translation>stlデータの読み込みが完了しました。</translation>
    </message>
    <message>
        <source>The facet at line %1 of the stl file does not have three vertices.</source>
        <translation>stlファイルの%1行目のfacetに頂点が3つありません。</translation>
    </message>
    <message>
        <source>The vertex at line %1 of the stl file is not part of a facet.</source>
        <translation>stlファイルの%1行目のvertexはfacetに含まれていません。</translation>
    </message>
    <message>
        <source>The stl file has no facets.</source>
        <translation>stlファイルにfacetがありません。</translation>
    </message>
    <message>
        <source>The vertex at line %1 of the stl file does not have three coordinates.</source>
        <translation>stlファイルの%1行目のvertexに座標が3つありません。</translation>
    </message>
    <message>
        <source>The stl file %1 ends early: it stops at line %2, before its endsolid line.</source>
        <translation>stlファイル %1 が途中で終わっています。endsolid行より前の%2行目で終わっています。</translation>
    </message>
</context>
<context>
    <name>IfcInterface</name>
    <message>
        <source>Cannot open the IFC file.</source>
        <translation>IFCファイルを開けません。</translation>
    </message>
    <message>
        <source>Reading the IFC data...</source>
        <translation>IFCデータを読み込んでいます...</translation>
    </message>
    <message>
        <source>Reading of the ifc surface data has been completed.</source>
        <translation>ifcサーフェスデータの読み込みが完了しました。</translation>
    </message>
    <message>
        <source>Failed in reading the IFC file.</source>
        <translation>IFCファイルの読み込みに失敗しました。</translation>
    </message>
    <message>
        <source>The IFC file has no triangulated surface.</source>
        <translation>IFCファイルに三角形分割されたサーフェスがありません。</translation>
    </message>
    <message>
        <source>The IFC file holds an entity too long to be read.</source>
        <translation>IFCファイルに長すぎて読み込めないエンティティがあります。</translation>
    </message>
    <message>
        <source>The IFC file %1 ends early: it stops at line %2, before the end of its data section.</source>
        <translation>IFCファイル %1 が途中で終わっています。データセクションの終わりより前の%2行目で終わっています。</translation>
    </message>
</context>
<context>
    <name>LandXMLInterface</name>
    <message>
        <source>Cannot open the LandXML file.</source>
        <translation>LandXMLファイルを開けません。</translation>
    </message>
    <message>
        <source>The LandXML file has no surface.</source>
        <translation>LandXMLファイルにサーフェスがありません。</translation>
    </message>
    <message>
        <source>The LandXML file %1 ends early: reading stopped at line %2 (%3).</source>
        <translation>LandXMLファイル %1 が途中で終わっています。%2行目で読み込みが止まりました (%3)。</translation>
    </message>
</context>
<context>
    <name>CsvInterface</name>
    <message>
        <source>Cannot open the voxel file.</source>
        <translation>ボクセルファイルを開けません。</translation>
    </message>
    <message>
        <source>Invalid CSV data.</source>
        <translation>CSVデータが不正です。</translation>
    </message>
</context>
<context>
    <name>CsvSurfaceInterface</name>
    <message>
        <source>Cannot open the surface file.</source>
        <translation>サーフェスファイルを開けません。</translation>
    </message>
    <message>
        <source>Reading the csv surface data...</source>
        <translation>csvサーフェスデータを読み込んでいます...</translation>
    </message>
    <message>
        <source>Reading of the csv surface data has been completed.</source>
        <translation>csvサーフェスデータの読み込みが完了しました。</translation>
    </message>
    <message>
        <source>Failed in reading the csv surface data.</source>
        <translation>csvサーフェスデータの読み込みに失敗しました。</translation>
    </message>
    <message>
        <source>Invalid NIED CSV Surface data.</source>
        <translation>NIED CSVサーフェスデータが不正です。</translation>
    </message>
    <message>
        <source>Invalid ZYR CSV Surface data.</source>
        <translation>ZYR CSVサーフェスデータが不正です。</translation>
    </message>
    <message>
        <source>The csv surface grid is too large (%1 x %2).</source>
        <translation>csvサーフェスのグリッドが大きすぎます (%1 x %2)。</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Failed in reading the extra data.</source>
        <translation>追加データの読み込みに失敗しました。</translation>
    </message>
    <message>
        <source>There is not enough memory to read the data.</source>
        <translation>データを読み込むためのメモリが足りません。</translation>
    </message>
</context>
<context>
    <name>CsvVoxelInterface</name>
    <message>
        <source>Reading the voxel data...</source>
        <translation>ボクセルデータを読み込んでいます...</translation>
    </message>
    <message>
        <source>Reading of the voxel data has been completed.</source>
        <translation>ボクセルデータの読み込みが完了しました。</translation>
    </message>
    <message>
        <source>Failed in reading the voxel data.</source>
        <translation>ボクセルデータの読み込みに失敗しました。</translation>
    </message>
    <message>
        <source>Creating the voxel mesh...</source>
        <translation>ボクセルメッシュを作成しています...</translation>
    </message>
    <message>
        <source>Creating of the voxel mesh has been completed.</source>
        <translation>ボクセルメッシュの作成が完了しました。</translation>
    </message>
    <message>
        <source>Invalid NIED Voxel data.</source>
        <translation>不正なNIEDボクセルデータです。</translation>
    </message>
    <message>
        <source>Invalid ZYR Voxel data.</source>
        <translation>不正なZYRボクセルデータです。</translation>
    </message>
</context>
<context>
    <name>VoxelGrid</name>
    <message>
        <source>The voxel grid is too large (%1 x %2 x %3 nodes).</source>
        <translation>ボクセルグリッドが大きすぎます(%1 x %2 x %3 節点)。</translation>
    </message>
</context>
<context>
    <name>GeologicalColumnInterface</name>
    <message>
        <source>Reading the geological column xml...</source>
        <translation>モデル柱状図xmlファイルを読み込んでいます...</translation>
    </message>
    <message>
        <source>Failed in reading the geological column file.</source>
        <translation>モデル柱状図の読み込みに失敗しました。</translation>
    </message>
    <message>
        <source>Reading of the geological column file has been completed.</source>
        <translation>モデル柱状図の読み込みが完了しました。</translation>
    </message>
    <message>
        <source>Cannot open the geological column xml file.</source>
        <translation>モデル柱状図xmlファイルのオープンに失敗しました。</translation>
    </message>
    <message>
        <source>No geological column data.</source>
        <translation>柱状図データがありません。</translation>
    </message>
    <message>
        <source>The N value classes of the settings file are too many.</source>
        <translation>設定ファイルのN値区分が多すぎます。</translation>
    </message>
    <message>
        <source>Too many classes in the geological column data.</source>
        <translation>柱状図データの区分が多すぎます。</translation>
    </message>
</context>
<context>
    <name>TxtSurfaceInterface</name>
    <message>
        <source>Cannot open the surface file.</source>
        <translation>サーフェスファイルを開けません。</translation>
    </message>
    <message>
        <source>Reading the txt surface data...</source>
        <translation>txtサーフェスデータを読み込んでいます...</translation>
    </message>
    <message>
        <source>Reading of the csv surface data has been completed.</source>
        <translation>csvサーフェスデータの読み込みが完了しました。</translation>
    </message>
    <message>
        <source>Reading of the csv surface data has been stopped.</source>
        <translation>csvサーフェスデータの読み込みを中止しました。</translation>
    </message>
    <message>
        <source>Invalid TXT Surface data.</source>
        <translation>TXTサーフェスデータが不正です。</translation>
    </message>
    <message>
        <source>This txt surface file is wrong condition.</source>
        <translation>txtサーフェスファイルの状態が不正です。</translation>
    </message>
</context>
<context>
    <name>BoringCsvInterface</name>
    <message>
        <source>Title file not found.</source>
        <translation>BOR_標題.csv ファイルが見つかりません。</translation>
    </message>
    <message>
        <source>The title file is empty.</source>
        <translation>BOR_標題.csv ファイルが空です。</translation>
    </message>
    <message>
        <source>3D modelling data file not found.</source>
        <translation>BOR_3Dモデリング用.csv ファイルが見つかりません。</translation>
    </message>
    <message>
        <source>Soil and Rock data file not found.</source>
        <translation>BOR_土質岩種区分.csv ファイルが見つかりません。</translation>
    </message>
    <message>
        <source>Boring Data</source>
        <translation>ボーリングデータ</translation>
    </message>
    <message>
        <source>geological column</source>
        <translation>柱状図</translation>
    </message>
</context>
<context>
    <name>UcdInterface</name>
    <message>
        <source>Reading the UCD file...</source>
        <translation>UCDファイルを読み込んでいます...</translation>
    </message>
    <message>
        <source>Reading of the UCD file has been completed.</source>
        <translation>UCDファイルの読み込みが完了しました。</translation>
    </message>
    <message>
        <source>Failed in reading the UCD file.</source>
        <translation>UCDファイルの読み込みに失敗しました。</translation>
    </message>
    <message>
        <source>Cannot open the UCD file.</source>
        <translation>UCDファイルを開けません。</translation>
    </message>
    <message>
        <source>Cannot open the ucd visualization file.</source>
        <translation>UCD可視化ファイルを開けません。</translation>
    </message>
    <message>
        <source>The UCD file is broken at line %1.</source>
        <translation>UCDファイルの%1行目が壊れています。</translation>
    </message>
    <message>
        <source>The UCD file ends early: it declares %1 nodes and %2 cells, and holds %3 nodes and %4 cells.</source>
        <translation>UCDファイルが途中で終わっています。節点%1個、要素%2個と宣言されていますが、節点%3個、要素%4個しかありません。</translation>
    </message>
    <message>
        <source>The UCD file ends early: it declares data for %1 nodes and holds it for %2.</source>
        <translation>UCDファイルが途中で終わっています。節点%1個分のデータが宣言されていますが、%2個分しかありません。</translation>
    </message>
    <message>
        <source>The UCD file ends early: it declares data for %1 cells and holds it for %2.</source>
        <translation>UCDファイルが途中で終わっています。要素%1個分のデータが宣言されていますが、%2個分しかありません。</translation>
    </message>
    <message>
        <source>The UCD file holds no nodes.</source>
        <translation>UCDファイルに節点がありません。</translation>
    </message>
</context>
<context>
    <name>ZelvoInterface</name>
    <message>
        <source>Cannot open the Zelvo ini file.</source>
        <translation>Zelvoのiniファイルを開けません。</translation>
    </message>
    <message>
        <source>Cannot open the Zelvo data.</source>
        <translation>Zelvoデータを開けません。</translation>
    </message>
    <message>
        <source>The Zelvo table is too large.</source>
        <translation>Zelvoのテーブルが大きすぎます。</translation>
    </message>
    <message>
        <source>The Zelvo ini file has too many attributes.</source>
        <translation>Zelvoのiniファイルの属性が多すぎます。</translation>
    </message>
    <message>
        <source>Reading the Zelvo point data...</source>
        <translation>Zelvoの点データを読み込んでいます...</translation>
    </message>
    <message>
        <source>Reading the Zelvo surface data...</source>
        <translation>Zelvoの面データを読み込んでいます...</translation>
    </message>
    <message>
        <source>Reading the Zelvo voxel data...</source>
        <translation>Zelvoのボクセルデータを読み込んでいます...</translation>
    </message>
    <message>
        <source>Reading of the Zelvo data has been completed.</source>
        <translation>Zelvoデータの読み込みが完了しました。</translation>
    </message>
</context>
<context>
    <name>VrmlInterface</name>
    <message>
        <source>Cannot open the vrml file.</source>
        <translation>VRMLファイルを開けません。</translation>
    </message>
    <message>
        <source>The vrml file has no shapes that can be shown.</source>
        <translation>VRMLファイルに表示できる形状がありません。</translation>
    </message>
    <message>
        <source>Reading the vrml data...</source>
        <translation>VRMLデータを読み込んでいます...</translation>
    </message>
    <message>
        <source>Failed in reading the VRML file.</source>
        <translation>VRMLファイルの読み込みに失敗しました。</translation>
    </message>
    <message>
        <source>Illegal vrml file format.</source>
        <translation>VRMLファイルの形式が不正です。</translation>
    </message>
    <message>
        <source>Reading of the VRML file has been completed.</source>
        <translation>VRMLファイルの読み込みが完了しました。</translation>
    </message>
    <message>
        <source>The VRML file %1 ends early: it stops at line %2, inside a node.</source>
        <translation>VRMLファイル %1 が途中で終わっています。ノードの途中の%2行目で終わっています。</translation>
    </message>
</context>
<context>
    <name>PointCloudInterface</name>
    <message>
        <source>Cannot open the pointcloud data.</source>
        <translation>点群データを開けません。</translation>
    </message>
    <message>
        <source>Reading the pointcloud data...</source>
        <translation>点群データを読み込んでいます...</translation>
    </message>
    <message>
        <source>Reading of the pointcloud data has been completed.</source>
        <translation>点群データの読み込みが完了しました。</translation>
    </message>
    <message>
        <source>The point cloud file holds no points. Each line must hold x, y, z, red, green and blue, separated by commas.</source>
        <translation>点群ファイルに点がありません。各行にはx, y, z, 赤, 緑, 青をカンマで区切って記述してください。</translation>
    </message>
</context>
<context>
    <name>LasInterface</name>
    <message>
        <source>Cannot open the LAS data.</source>
        <translation>LASデータを開けません。</translation>
    </message>
    <message>
        <source>Illegal Las data format.</source>
        <translation>LASデータの形式が不正です。</translation>
    </message>
    <message>
        <source>The version of this LAS file is not supported.</source>
        <translation>このLASファイルのバージョンには対応していません。</translation>
    </message>
    <message>
        <source>The version of this LAS record format is not supported.</source>
        <translation>このLASレコード形式のバージョンには対応していません。</translation>
    </message>
    <message>
        <source>Reading the las data...</source>
        <translation>LASデータを読み込んでいます...</translation>
    </message>
    <message>
        <source>Reading of the LAS data has been completed.</source>
        <translation>LASデータの読み込みが完了しました。</translation>
    </message>
    <message>
        <source>The LAS file holds no points.</source>
        <translation>LASファイルに点がありません。</translation>
    </message>
    <message>
        <source>The LAS file ends early: it declares %1 point records and holds %2.</source>
        <translation>LASファイルが途中で終わっています。点レコード%1個と宣言されていますが、%2個しかありません。</translation>
    </message>
</context>
<context>
    <name>SelectPointCloudFormatDialog</name>
    <message>
        <source>Specify format of point cloud</source>
        <translation>点群の形式の指定</translation>
    </message>
    <message>
        <source>Please specify the data format of the point cloud file.</source>
        <translation>点群ファイルのデータ形式を指定してください。</translation>
    </message>
    <message>
        <source>Survey coordinates</source>
        <translation>測量座標</translation>
    </message>
    <message>
        <source>Cartesian coordinates</source>
        <translation>数学座標</translation>
    </message>
    <message>
        <source>Thinned display</source>
        <translation>間引き表示</translation>
    </message>
    <message>
        <source>every</source>
        <translation>毎</translation>
    </message>
    <message>
        <source>points</source>
        <translation>点</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>PointCloudConfigDialog</name>
    <message>
        <source>Display setting of point cloud</source>
        <translation>点群の表示設定</translation>
    </message>
    <message>
        <source>Point size : </source>
        <translation>点のサイズ : </translation>
    </message>
    <message>
        <source>Point cloud is always displayed in front of model.</source>
        <translation>点群を常にモデルの手前に表示する。</translation>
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
</TS>
