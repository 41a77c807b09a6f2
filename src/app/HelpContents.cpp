/*
 * Supplies the program's help as one HTML page kept in a string constant. The page is fixed text:
 * the option letters, number ranges, menu names and identity string in it are typed by hand and
 * not taken from the code that uses them. Much of it restates rules kept elsewhere, such as which
 * resources CInstrumentConnection accepts, when it prefers the single VXI one, and the green and
 * dark grey of its connection colour. A change to such a rule therefore leaves the help as it was
 * until the matching paragraph is edited too.
 */
#include "app/HelpContents.h"

// The pointer leads to a string literal, which exists for the whole run: the caller neither frees
// it nor writes to it, and may keep it as long as it likes. Repeated calls give the same text, the
// result is not null, and no state is touched, so there is no order of calls to respect. The page
// names no character set and gets by with plain ASCII, writing the power of ten with sup tags, for
// instance; a character beyond ASCII would be shown according to whatever encoding the viewer
// assumes.
const char* HelpContentsHtml() {
    // In a raw literal, quotes, backslashes and line ends stand for themselves, which is why the
    // quoted error texts need no escapes. The literal ends at the first closing parenthesis
    // followed by html and a quote, so that sequence must not appear inside the page. HTML's own
    // rules still hold: a literal less-than sign or ampersand has to be written as an entity. The
    // tag follows the opening parenthesis directly, so the text starts with the tag and not with
    // an empty line. The k2260-rack example is chosen because it contains "-r" in mid-word, where
    // it does not count as the reset option.
    return R"html(<html><body>
<h2>Corvena K2260 Soft Front Panel</h2>
<p>The K2260 VXI arbitrary, sweep and function generator has no front panel of its own: this
program is its front panel. Every setting you make is sent to the module and read back, so a
panel always shows what the instrument reports.</p>

<h3>Live and Emulated mode</h3>
<p>At start the program looks for the module through VISA. It accepts a GPIB resource that
answers <tt>*IDN?</tt> with <tt>CORVENA-SYSTEMS,K2260</tt>, and a VXI or GPIB-VXI resource
with the maker's VXI manufacturer and model codes. When it finds one module it uses it; when
it finds several it prefers the only VXI one, or lets you choose in the Select Instrument
dialog. When no module can be reached the program says why and works in <b>Emulated
mode</b>: an in-memory model answers every setting with the instrument's limits.</p>
<p>The Main panel shows the connection: the chassis slot (<b>U</b> when unknown), the
resource name (<b>?</b> when none) and the <b>Active</b> lamp, green in Live mode and dark
grey in Emulated mode. The lamp turns red when the connection to the module is lost; the
panels keep what they last read, and <b>Sync</b> (or <b>Reset</b>) connects again.</p>

<h3>Command line</h3>
<table border="1" cellpadding="3">
<tr><td><tt>/a RESOURCE</tt></td><td>Use this VISA resource without searching, for example
<tt>/a VXI0::8::INSTR</tt> or <tt>/a TCPIP0::127.0.0.1::5025::SOCKET</tt>.</td></tr>
<tr><td><tt>/n</tt></td><td>Accept every resource VISA finds and always ask which to use.</td></tr>
<tr><td><tt>/r</tt></td><td>Reset the instrument when the session is opened.</td></tr>
</table>
<p>The options may also be written with a minus sign (<tt>-a</tt>, <tt>-n</tt>, <tt>-r</tt>)
and in either case. Each is a word of its own: a resource such as
<tt>TCPIP0::k2260-rack::5025::SOCKET</tt> switches nothing on.</p>
<p><tt>--trace FILE</tt> writes every message to the instrument and every reply to FILE as
it happens, for a bug report.</p>

<h3>Panels</h3>
<p>Choose a panel from the <b>Panels</b> menu. Each panel is read afresh from the instrument
when it is shown.</p>
<ul>
<li><b>Main</b>: function, frequency mode, fixed frequency, amplitude and its unit, offset,
ramp polarity, output impedance, load compensation (Apply Load) and output filter.</li>
<li><b>Frequency</b>: sweep start, stop, center and span, sweep time and spacing, frequency
range, reference source and FSK.</li>
<li><b>Modulation</b>: phase modulation (offered while the function is Sine).</li>
<li><b>Segment List</b> and <b>Sequence List</b>: arbitrary waveforms and their sequences
(offered while the function is ARB).</li>
<li><b>Freq List</b>: frequency lists (offered in List frequency mode).</li>
<li><b>kvx2261</b>: the K2261 summing amplifier (offered when it answered at start).</li>
<li><b>Status</b>: the error queue and the status byte.</li>
</ul>
<p>Every panel but Status has <b>INIT:IMMediate</b> (start the generator), an
<b>Output OFF/ON</b> switch and <b>Abort</b> (stop it).</p>

<h3>Entering values</h3>
<p>Click a dark value field to enter a number. You may use an SI prefix after the number:
<tt>T G M k m u n p</tt> (case matters: <tt>M</tt> is mega, <tt>m</tt> is milli), and
<tt>E</tt> for 10<sup>15</sup>. <tt>10k</tt>, <tt>10 k</tt> and <tt>10 kHz</tt> all mean
10000. A value outside the range shown in the dialog is limited to that range.</p>

<h3>Systems menu</h3>
<ul>
<li><b>Reset</b>: resets the instrument and shows the Main panel.</li>
<li><b>Sync</b>: reads the shown panel again from the instrument; on a lost connection it
first connects again.</li>
<li><b>Self Test</b>: stops the generator, runs the module's self test and shows its
result.</li>
<li><b>Save Setup...</b>: asks the instrument for every setting the panels show and writes
them to a file as SCPI commands, one per line, after a first line naming the instrument and
the date. A save that fails leaves an existing file as it was.</li>
<li><b>Recall Setup...</b>: sends such a file's lines to the instrument one by one, stops at
the first line the instrument refuses and says which line and why, then reads the shown panel
again.</li>
<li><b>I/O Trace...</b>: every message sent to the instrument and every reply, newest last,
failures marked with <b>!</b>. <b>Clear</b>, <b>Copy</b> (to the clipboard), <b>Save...</b>
(a text file) and <b>Save Script...</b> (the commands as a SCPI script, with the queries as
comments or, with Queries as comments unchecked, without them). Below, the SCPI console: type
one command or query and press <b>Send</b>; the reply and any error the instrument queued
appear under it. A line holding <tt>;</tt> (outside a quoted string) or a line end is not
sent.</li>
<li><b>Waveform Builder...</b>: makes a segment of 4 to 262,144 points from a file or a
formula. Files: CSV and text (one column of values, or two of time and value; separated by
commas, semicolons, tabs or blanks; a header line is skipped; a decimal comma is taken when
the separator is not a comma) and sound files (WAV, AIFF, FLAC; pick the channel). Formulas
in <tt>x</tt> (0 to 1 over the segment), <tt>n</tt> (0 to N-1), <tt>N</tt> and <tt>pi</tt>,
for example <tt>sin(2*pi*x) + 0.3*sin(6*pi*x)</tt>. <b>Points</b> sets N (the file's length at
first); a file of another length is resampled linearly. <b>Scaling</b> keeps the values as
volts or stretches them to run from offset - peak to offset + peak. The plot previews the
whole segment. <b>Send</b> selects the named segment, defines its size and sends its points
(a point beyond the instrument's amplitude range is refused first, naming it); <b>To Segment
Panel</b> hands a segment of at most 100 points to the segment list panel; <b>Save...</b>
writes it as a segment file of any length.</li>
</ul>

<h3>Errors</h3>
<p>When the instrument reports an error, each error from its queue is shown as
"Instrument reports error: ...". "Time Out !" means the instrument did not answer in time;
the rest of that action then asks it nothing more, and your next action tries again. A lost
connection is shown once. After an error the panel reads back what the instrument holds.</p>

<h3>Without hardware</h3>
<p>The simulator <tt>k2260-sim</tt> behaves like a K2260 with its K2261 on a network socket.
Start it and connect the front panel with
<tt>/a TCPIP0::127.0.0.1::5025::SOCKET</tt>. <tt>k2260-sim --replay FILE</tt> plays a saved
setup or an exported script against the simulator and names the first line it refuses.</p>
</body></html>)html";
}
