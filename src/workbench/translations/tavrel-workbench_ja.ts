<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>tavrel::workbench::ColumnMappingDialog</name>
    <message>
        <location filename="../column_mapping_dialog.cpp" line="+66"/>
        <source>values</source>
        <translation>測定値</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>from</source>
        <translation>始点</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>to</source>
        <translation>終点</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>depth</source>
        <translation>深さ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>thickness</source>
        <translation>厚さ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>uncertainty</source>
        <translation>不確かさ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>leaves rows out</source>
        <translation>除外指定</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+434"/>
        <source>Column %1</source>
        <translation>列 %1</translation>
    </message>
    <message>
        <location line="-410"/>
        <source>%1: for a decimal comma, tick “Decimal comma”</source>
        <translation>%1: 小数点がカンマなら「小数点にカンマを使用」にチェックを入れてください</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1, or clear “Decimal comma” if the file writes a decimal point</source>
        <translation>%1。ファイルの小数点がピリオドなら「小数点にカンマを使用」のチェックを外してください</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Columns of %1</source>
        <translation>%1 の列</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>How the table is written</source>
        <translation>表の書式</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Delimiter:</source>
        <translation>区切り文字(&amp;D):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The character between a row&apos;s cells. Found from the text; change it when the columns come out wrong.</source>
        <translation>行の中でセルを区切る文字です。テキストから自動的に判定します。列が正しく分かれないときは変更してください。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Comma</source>
        <translation>カンマ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Semicolon</source>
        <translation>セミコロン</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tab</source>
        <translation>タブ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Encoding:</source>
        <translation>文字コード(&amp;E):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>How the text&apos;s characters are written. Found from the text: UTF-16 by its byte-order mark, UTF-8 where it is valid UTF-8, else Windows-1252; change it when the headers come out garbled.</source>
        <translation>テキストの文字の符号化方式です。テキストから判定します。バイトオーダーマークがあれば UTF-16、有効な UTF-8 であれば UTF-8、それ以外は Windows-1252 です。見出しが文字化けするときは変更してください。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Found from the text</source>
        <translation>テキストから判定</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Deci&amp;mal comma (0,81)</source>
        <translation>小数点にカンマを使用 (0,81)(&amp;M)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Numbers are written with a decimal comma. Found from the text where no comma separates the cells; where one does, tick it for numbers quoted as &quot;0,81&quot;.</source>
        <translation>数値の小数点がカンマで書かれています。カンマでセルを区切っていない場合はテキストから自動的に判定します。カンマで区切っている場合は、&quot;0,81&quot; のように引用符で囲まれた数値のためにチェックを入れてください。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>First row is a &amp;header</source>
        <translation>1 行目は見出し(&amp;H)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The first row names the columns rather than holding values. Found from its cells: a header has a cell that is not a number.</source>
        <translation>1 行目は値ではなく列の名前です。セルの内容から自動的に判定します。数値でないセルがあれば見出しとみなします。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>first row</source>
        <translation>1 行目</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The row that names the columns, as the file or sheet numbers it, for a table under a title, a date or units: the rows above it are not read.</source>
        <translation>列の名前が書かれた行の番号です。ファイルやシートでの行番号で指定します。表の上に題名・日付・単位などがある場合に使い、この行より上の行は読み込みません。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Header ro&amp;w:</source>
        <translation>見出しの行(&amp;W):</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Sheet:</source>
        <translation>シート(&amp;S):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The workbook&apos;s sheet that holds the profile, as on its tab.</source>
        <translation>濃度分布が入っているブックのシート (シート見出しに表示される名前)。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>P&amp;review: the first rows, each with its number in the file; the columns chosen below are coloured.</source>
        <translation>プレビュー(&amp;R): 先頭の数行をファイル内の行番号とともに表示します。下で選んだ列には色が付きます。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The table as it is read. Rows shown grey are left out.</source>
        <translation>読み込まれる表です。灰色の行は除外されます。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Which column holds what</source>
        <translation>各列の内容</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Values:</source>
        <translation>測定値(&amp;V):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The measured values. None: the one column, among those not chosen below, that holds only numbers.</source>
        <translation>測定値の列です。(なし) の場合は、下で選んでいない列のうち数値だけを含む唯一の列を使います。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;From:</source>
        <translation>始点(&amp;F):</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Each slice&apos;s near face, from depth 0; with To.</source>
        <translation>各スライスの手前側の面 (深さ 0 からの位置)。終点と組み合わせて使います。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;To:</source>
        <translation>終点(&amp;T):</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Each slice&apos;s far face; with From.</source>
        <translation>各スライスの奥側の面。始点と組み合わせて使います。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>De&amp;pth:</source>
        <translation>深さ(&amp;P):</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Each slice&apos;s midpoint; with Thickness.</source>
        <translation>各スライスの中心の深さ。厚さと組み合わせて使います。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Thic&amp;kness:</source>
        <translation>厚さ(&amp;K):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Each slice&apos;s thickness: with Depth, or alone for layers stacked from depth 0.</source>
        <translation>各スライスの厚さ。深さと組み合わせて使うか、単独の場合は深さ 0 から順に積み重なった層とみなします。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Uncertainty:</source>
        <translation>不確かさ(&amp;U):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Each value&apos;s standard uncertainty, in the values&apos; unit: the fit weighs each value by it.</source>
        <translation>各測定値の標準不確かさ (測定値と同じ単位)。フィッティングではこれに応じて各値を重み付けします。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Leave out rows marked in:</source>
        <translation>記入のある行を除外する列(&amp;L):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A row with anything in this column, such as a remark, is left out.</source>
        <translation>この列に備考などの記入がある行は除外されます。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Depth u&amp;nit:</source>
        <translation>深さの単位(&amp;N):</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The unit the depth columns are written in.</source>
        <translation>深さの列に使われている単位。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>µm</source>
        <translation>µm</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>&amp;OK</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Cancel</source>
        <translation>キャンセル(&amp;C)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Read the table with these columns, once they are checked.</source>
        <translation>列の指定を確認したうえで、この指定で表を読み込みます。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close without reading the table.</source>
        <translation>表を読み込まずに閉じます。</translation>
    </message>
    <message>
        <location line="+198"/>
        <source>(none)</source>
        <translation>(なし)</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Values to fit: %1; rows left out: %2</source>
        <translation>フィッティングする値: %1 個、除外する行: %2 行</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Values to fit: %1</source>
        <translation>フィッティングする値: %1 個</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>No depths are chosen, so the values will be fitted as equal slices; yet the slices&apos; depths seem to be given in %1. Choose them above if they are.</source>
        <translation>深さが選ばれていないため、測定値は等しい厚さのスライスとしてフィッティングされます。ただし、スライスの深さは %1 に記載されているようです。そうであれば、上で選んでください。</translation>
    </message>
</context>
<context>
    <name>tavrel::workbench::ConditionsForm</name>
    <message>
        <location filename="../conditions_form.cpp" line="+53"/>
        <source>%1: &quot;%2&quot; is not a number</source>
        <translation>%1: 「%2」は数値ではありません</translation>
    </message>
    <message>
        <location line="+6"/>
        <source> h</source>
        <translation> 時間</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> °C</source>
        <translation> °C</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>fit</source>
        <translation>フィッティング</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>salt in the second half (rising profile)</source>
        <translation>塩は後半側 (増加型の濃度分布)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>salt in the first half (falling profile)</source>
        <translation>塩は前半側 (減少型の濃度分布)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The name the specimen is shown and reported under</source>
        <translation>画面表示とレポートに使う試験体の名前</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>How long the two halves were in contact</source>
        <translation>二つの半体を接触させていた時間</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The temperature of the experiment; the free-solution coefficient is carried to it</source>
        <translation>実験温度。自由水中の拡散係数をこの温度に換算します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The salt that diffused: its free-solution coefficient at 25 °C</source>
        <translation>拡散した塩。25 °C における自由水中の拡散係数が使われます</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Which half of the specimen held the salt at the start</source>
        <translation>開始時に試験体のどちらの半体に塩が入っていたか</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The concentration the salty half started at, in the data&apos;s unit; empty with an empty low level: values on the 0-to-1 scale</source>
        <translation>塩を含む半体の初期濃度 (データと同じ単位)。低濃度レベルとともに空欄の場合: 値は 0〜1 の尺度</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The concentration the other half started at, in the data&apos;s unit</source>
        <translation>もう一方の半体の初期濃度 (データと同じ単位)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fit the high level along with the factor</source>
        <translation>高濃度レベルも屈曲度係数とともにフィッティングします</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fit the low level along with the factor</source>
        <translation>低濃度レベルも屈曲度係数とともにフィッティングします</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The standard uncertainty of every value, in the data&apos;s unit; empty: estimated from the scatter about the fit</source>
        <translation>全測定値に共通の標準不確かさ (データと同じ単位)。空欄の場合: フィッティング曲線まわりのばらつきから推定します</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The specimen&apos;s length in the table&apos;s depth unit; empty: to the last slice&apos;s far face</source>
        <translation>試験体の長さ (表の深さの単位)。空欄の場合: 最後のスライスの奥側の面まで</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Where the two halves met, in the table&apos;s depth unit; empty: in the middle</source>
        <translation>二つの半体が接していた位置 (表の深さの単位)。空欄の場合: 中央</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>&amp;Name:</source>
        <translation>名前(&amp;N):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Time:</source>
        <translation>時間(&amp;T):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Te&amp;mperature:</source>
        <translation>温度(&amp;M):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Salt:</source>
        <translation>塩の種類(&amp;S):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Direction:</source>
        <translation>方向(&amp;D):</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Hi&amp;gh level:</source>
        <translation>高濃度レベル(&amp;G):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Low level:</source>
        <translation>低濃度レベル(&amp;L):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Uncertainty:</source>
        <translation>不確かさ(&amp;U):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Spe&amp;cimen length:</source>
        <translation>試験体の長さ(&amp;C):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hal&amp;ves meet at:</source>
        <translation>半体の接合位置(&amp;V):</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Name: a specimen needs a name</source>
        <translation>名前: 試験体には名前が必要です</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>High level</source>
        <translation>高濃度レベル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low level</source>
        <translation>低濃度レベル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Uncertainty</source>
        <translation>不確かさ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Specimen length</source>
        <translation>試験体の長さ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Halves meet at</source>
        <translation>半体の接合位置</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Levels: give both levels (or fit them), or neither for values on the 0-to-1 scale</source>
        <translation>濃度レベル: 両方の濃度レベルを入力する (またはフィッティングする) か、値が 0〜1 の尺度であれば両方とも空欄にしてください</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Uncertainty: must be above zero, or empty</source>
        <translation>不確かさ: 0 より大きい値にするか、空欄にしてください</translation>
    </message>
</context>
<context>
    <name>tavrel::workbench::ExclusionCommand</name>
    <message>
        <location filename="../exclusion_command.cpp" line="+13"/>
        <source>leave out row %1</source>
        <translation>%1 行目を除外</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>bring back row %1</source>
        <translation>%1 行目を戻す</translation>
    </message>
</context>
<context>
    <name>tavrel::workbench::FitPlotWidget</name>
    <message>
        <location filename="../fit_plot_widget.cpp" line="+38"/>
        <source>Fit plot</source>
        <translation>フィッティングのグラフ</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Fitting</source>
        <translation>フィッティング中</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fitting: trial factor %1</source>
        <translation>フィッティング中: 屈曲度係数の試行値 %1</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>depth %1 %2</source>
        <translation>深さ %1 %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>position %1 slices</source>
        <translation>位置 %1 スライス</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>value %1</source>
        <translation>値 %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1, %2
Click to leave it out of the fit</source>
        <translation>%1、%2
クリックするとフィッティングから除外します</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1, %2 (row %3, left out)
Click to bring it back</source>
        <translation>%1、%2 (%3 行目、除外中)
クリックすると元に戻します</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Open a measured profile to begin</source>
        <translation>まず測定した濃度分布を開いてください</translation>
    </message>
</context>
<context>
    <name>tavrel::workbench::ResultsPanel</name>
    <message>
        <location filename="../results_panel.cpp" line="+31"/>
        <source>file, SHA-256</source>
        <translation>ファイル、SHA-256</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>inputs</source>
        <translation>入力条件</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>model</source>
        <translation>モデル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>D0(T), m²/s</source>
        <translation>D0(T) [m²/s]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>factor (95 % interval)</source>
        <translation>屈曲度係数 (95 %信頼区間)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>fitted levels</source>
        <translation>フィッティングした濃度レベル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>effective coefficient, m²/s</source>
        <translation>実効拡散係数 [m²/s]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>RMS misfit</source>
        <translation>残差の RMS</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>salt balance</source>
        <translation>塩の収支</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>notes</source>
        <translation>備考</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The fit was cancelled.</source>
        <translation>フィッティングは中止されました。</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Notes</source>
        <translation>備考</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The chosen specimen&apos;s results</source>
        <translation>選択した試験体の結果</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Every specimen&apos;s results; Copy puts them on the clipboard for a spreadsheet</source>
        <translation>全試験体の結果。コピーすると表計算ソフトに貼り付けられる形でクリップボードに入ります</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Open measured profiles (File &gt; Open, or drop them here), then fit.</source>
        <translation>測定した濃度分布を開き (ファイル &gt; 開く、またはここにドロップ)、フィッティングしてください。</translation>
    </message>
</context>
<context>
    <name>tavrel::workbench::WorkbenchWindow</name>
    <message>
        <location filename="../workbench_window.cpp" line="+65"/>
        <source>Tavrel Workbench</source>
        <translation>Tavrel ワークベンチ</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Click a measured point to leave it out of the fit, a hollow one to bring it back; Ctrl+Z undoes it</source>
        <translation>測定点をクリックするとフィッティングから除外し、白抜きの点をクリックすると元に戻します。Ctrl+Z で取り消せます</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stop the fit under way (Esc)</source>
        <translation>実行中のフィッティングを中止します (Esc)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Fit cancelled</source>
        <translation>フィッティングを中止しました</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>The specimens of the series; choose one to see and edit it</source>
        <translation>シリーズの試験体。選択すると表示・編集できます</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sh&amp;are one factor</source>
        <translation>一つの係数を共有(&amp;A)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fit one tortuosity factor to every specimen of the series, each with its own time, temperature, salt and slices</source>
        <translation>シリーズの全試験体に一つの屈曲度係数をフィッティングします (時間、温度、塩、スライスは試験体ごとのもの)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>continuous (exact) model</source>
        <translation>連続 (厳密) モデル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cell model, as older results</source>
        <translation>セルモデル (従来の結果と同じ)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The continuous model solves the diffusion equation exactly; the cell model is the one older results were fitted with</source>
        <translation>連続モデルは拡散方程式を厳密に解きます。セルモデルは従来の結果のフィッティングに使われていたモデルです</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>viscosity of water</source>
        <translation>水の粘度</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>linear</source>
        <translation>線形</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>How the free-solution coefficient is carried from 25 °C to the experiment&apos;s temperature</source>
        <translation>自由水中の拡散係数を 25 °C から実験温度へ換算する方法</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>M&amp;odel:</source>
        <translation>モデル(&amp;O):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Temperature la&amp;w:</source>
        <translation>温度補正(&amp;W):</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>S&amp;pecimens:</source>
        <translation>試験体(&amp;P):</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Open...</source>
        <translation>開く(&amp;O)...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open &amp;Recent</source>
        <translation>最近使ったファイル(&amp;R)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Paste Table</source>
        <translation>表を貼り付け(&amp;P)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ctrl+Shift+V</source>
        <translation>Ctrl+Shift+V</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Save Project</source>
        <translation>プロジェクトを保存(&amp;S)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save Project &amp;As...</source>
        <translation>名前を付けてプロジェクトを保存(&amp;A)...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Export Report...</source>
        <translation>レポートをエクスポート(&amp;E)...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export S&amp;ummary...</source>
        <translation>サマリーをエクスポート(&amp;U)...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Export P&amp;lot...</source>
        <translation>グラフをエクスポート(&amp;L)...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Undo</source>
        <translation>元に戻す(&amp;U)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Redo</source>
        <translation>やり直す(&amp;R)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Copy Results Table</source>
        <translation>結果の表をコピー(&amp;C)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ctrl+Shift+C</source>
        <translation>Ctrl+Shift+C</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Re&amp;move Specimen</source>
        <translation>試験体を削除(&amp;M)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>F&amp;it</source>
        <translation>フィッティング(&amp;I)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Fit Again</source>
        <translation>再フィッティング(&amp;F)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Cancel Fit</source>
        <translation>フィッティングを中止(&amp;C)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Manual</source>
        <translation>マニュアル(&amp;M)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;About Tavrel Workbench</source>
        <translation>Tavrel ワークベンチについて(&amp;A)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>About Tavrel Workbench</source>
        <translation>Tavrel ワークベンチについて</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fits the tortuosity factor of a series of specimens to their measured diffusion profiles.</source>
        <translation>一連の試験体について、測定した拡散の濃度分布にフィッティングして屈曲度係数を求めます。</translation>
    </message>
    <message>
        <location line="+121"/>
        <source>Specimen &quot;%1&quot;: %2</source>
        <translation>試験体「%1」: %2</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Fitting...</source>
        <translation>フィッティング中...</translation>
    </message>
    <message numerus="yes">
        <location line="+22"/>
        <source>%n specimen(s) fitted</source>
        <translation>
            <numerusform>%n 体の試験体をフィッティングしました</numerusform>
        </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 fitted, %2 failed</source>
        <translation>フィッティング完了 %1 体、失敗 %2 体</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>This specimen&apos;s values cannot be left out one by one.</source>
        <translation>この試験体の測定値は 1 点ずつ除外することはできません。</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Open measured profiles (File &gt; Open, or drop them here), then fit.</source>
        <translation>測定した濃度分布を開き (ファイル &gt; 開く、またはここにドロップ)、フィッティングしてください。</translation>
    </message>
    <message>
        <location filename="../workbench_files.cpp" line="+97"/>
        <location line="+5"/>
        <source>The clipboard holds no table to paste.</source>
        <translation>クリップボードに貼り付けられる表がありません。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>pasted table</source>
        <translation>貼り付けた表</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measured profiles and projects (*.txt *.csv *.tsv *.xlsx *.ods *.tavrel);;All files (*)</source>
        <translation>測定濃度分布とプロジェクト (*.txt *.csv *.tsv *.xlsx *.ods *.tavrel);;すべてのファイル (*)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Fit a series before exporting its report.</source>
        <translation>レポートをエクスポートする前にシリーズをフィッティングしてください。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Export Report</source>
        <translation>レポートのエクスポート</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Web page (*.html);;PDF document (*.pdf)</source>
        <translation>Web ページ (*.html);;PDF 文書 (*.pdf)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>A report is a web page (.html) or a PDF document (.pdf): &quot;%1&quot; is neither.</source>
        <translation>レポートは Web ページ (.html) か PDF 文書 (.pdf) です。「%1」はどちらでもありません。</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Report written to %1</source>
        <translation>レポートを %1 に書き出しました</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Fit a series before exporting its summary.</source>
        <translation>サマリーをエクスポートする前にシリーズをフィッティングしてください。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CSV for semicolon spreadsheets (*.csv)</source>
        <translation>セミコロン区切り CSV (小数点はカンマ) (*.csv)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Excel workbook (*.xlsx)</source>
        <translation>Excel ブック (*.xlsx)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Export Summary</source>
        <translation>サマリーのエクスポート</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Summary written to %1</source>
        <translation>サマリーを %1 に書き出しました</translation>
    </message>
    <message>
        <location line="+29"/>
        <location line="+13"/>
        <source>Fit a specimen before exporting its plot.</source>
        <translation>グラフをエクスポートする前に試験体をフィッティングしてください。</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>Export Plot</source>
        <translation>グラフのエクスポート</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>SVG picture (*.svg);;PNG picture (*.png)</source>
        <translation>SVG 画像 (*.svg);;PNG 画像 (*.png)</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Plot written to %1</source>
        <translation>グラフを %1 に書き出しました</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Save Project</source>
        <translation>プロジェクトの保存</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tavrel project (*.tavrel)</source>
        <translation>Tavrel プロジェクト (*.tavrel)</translation>
    </message>
    <message>
        <location line="+23"/>
        <location line="+26"/>
        <source>%1 - Tavrel Workbench</source>
        <translation>%1 - Tavrel ワークベンチ</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>Project saved to %1</source>
        <translation>プロジェクトを %1 に保存しました</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>&quot;%1&quot;: %2</source>
        <translation>「%1」: %2</translation>
    </message>
</context>
</TS>
