#pragma once

// The program's help, shown by Help > Help Contents.
const char* HelpContentsHtml();
