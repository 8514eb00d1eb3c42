// The user guide as built: the toolkit's HTML help opens it on its contents page, and every
// entry of its contents and index, every link and every picture of its pages, leads to a file
// inside the book.

#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/image.h>
#include <wx/sstream.h>
#include <wx/stream.h>
#include <wx/utils.h>

#include "tests/support/wait_for.h"

namespace {

// The path comes in as a narrow string macro and is read as UTF-8, so names with non-ASCII letters
// do not depend on the locale.
const wxString kBook = wxString::FromUTF8(GROVE_HELP_BOOK);

class HelpBookTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    wxInitAllImageHandlers();
    // File system handlers belong to the whole process, so the archive handler is added only when
    // nothing can open a "#zip:" location yet. The toolkit takes ownership of the handler, which
    // is why it is not deleted here.
    if (!wxFileSystem::HasHandlerForPath(kBook + "#zip:index.html"))
      wxFileSystem::AddHandler(new wxArchiveFSHandler);
  }

  // The location of a file inside the book, for the toolkit's virtual file system.
  static wxString InBook(const wxString& name) {
    // The book's path is turned into a URL first, since characters such as blanks need escaping
    // there; the part after "#zip:" then names the file within the archive.
    return wxFileSystem::FileNameToURL(wxFileName(kBook)) + "#zip:" + name;
  }

  // Really opens the file instead of searching BookFiles(), so the answer comes from the same
  // route the help viewer takes.
  static bool BookHolds(const wxString& name) {
    wxFileSystem fs;
    std::unique_ptr<wxFSFile> file(fs.OpenFile(InBook(name)));
    return file != nullptr;
  }

  static std::string ReadFromBook(const wxString& name) {
    wxFileSystem fs;
    std::unique_ptr<wxFSFile> file(fs.OpenFile(InBook(name)));
    // A file that is missing and one that is empty both give an empty string, so callers must take
    // an empty result as a failure.
    if (!file) return {};
    wxString text;
    wxStringOutputStream out(&text);
    file->GetStream()->Read(out);
    return text.ToStdString();
  }

  // Every name of a file inside the book, from a listing of the archive.
  static std::set<std::string> BookFiles() {
    std::set<std::string> names;
    wxFileSystem fs;
    // The search state lives in fs, so FindFirst and FindNext must use the same object. Folders
    // are left out by wxFILE, and each location is cut to its bare name: one that ends in
    // "#zip:index.html" is kept as "index.html".
    for (wxString name = fs.FindFirst(InBook("*"), wxFILE); !name.empty(); name = fs.FindNext())
      names.insert(name.AfterLast(':').AfterLast('/').ToStdString());
    return names;
  }
};

TEST_F(HelpBookTest, OpensOnItsContentsPage) {
  ASSERT_TRUE(wxFileName::FileExists(kBook)) << kBook;
  wxHtmlHelpController help(wxHF_DEFAULT_STYLE);
  help.SetShouldPreventAppExit(false);
  ASSERT_TRUE(help.AddBook(wxFileName(kBook), false));
  ASSERT_TRUE(help.DisplayContents());

  wxHtmlHelpWindow* window = help.GetHelpWindow();
  ASSERT_NE(window, nullptr);
  wxHtmlWindow* page = window->GetHtmlWindow();
  // The page title is empty until a page has been loaded, so it tells when the checks below can
  // begin.
  grove::testing::WaitFor([&] { return !page->GetOpenedPageTitle().empty(); });
  EXPECT_EQ(page->GetOpenedPageTitle(), "GROVe Users Guide");
  EXPECT_TRUE(page->GetOpenedPage().EndsWith("index.html")) << page->GetOpenedPage();
  ASSERT_NE(help.GetFrame(), nullptr);
  EXPECT_EQ(help.GetFrame()->GetTitle(), "Help: GROVe Users Guide");

  const wxHtmlBookRecArray& books = window->GetData()->GetBookRecArray();
  ASSERT_EQ(books.size(), 1u);
  EXPECT_EQ(books[0].GetTitle(), "GROVe Users Guide 30");
  EXPECT_EQ(books[0].GetStart(), "index.html");
  // A closed frame is destroyed only while events are handled, so they are run here, before the
  // controller goes out of scope.
  help.GetFrame()->Close(true);
  grove::testing::HandlePendingEvents();
}

TEST_F(HelpBookTest, ContentsAndIndexEntriesArePagesOfTheBook) {
  wxHtmlHelpData data;
  ASSERT_TRUE(data.AddBook(kBook));
  const wxHtmlHelpDataItems& contents = data.GetContentsArray();
  const wxHtmlHelpDataItems& index = data.GetIndexArray();
  // The book itself heads the contents; the chapters follow.
  ASSERT_GT(contents.size(), 15u);
  // The lower bounds keep the loops below from passing on empty lists.
  ASSERT_GT(index.size(), 30u);
  std::set<std::string> inContents;
  for (size_t i = 0; i < contents.size(); ++i) {
    const wxHtmlHelpDataItem& item = contents[i];
    // An entry without a page is a mere heading. Index entries get no such exemption below.
    if (item.page.empty()) continue;
    EXPECT_TRUE(BookHolds(item.page)) << "contents entry \"" << item.name << "\": " << item.page;
    inContents.insert(item.page.ToStdString());
  }
  for (size_t i = 0; i < index.size(); ++i)
    EXPECT_TRUE(BookHolds(index[i].page)) << "index entry \"" << index[i].name << "\": "
                                          << index[i].page;
  // Every page of the book can be reached from the contents.
  for (const std::string& name : BookFiles()) {
    if (name.ends_with(".html")) {
      EXPECT_TRUE(inContents.count(name)) << name << " is in no contents entry";
    }
  }
}

TEST_F(HelpBookTest, EveryLinkAndPictureOfAPageIsInTheBook) {
  const std::set<std::string> files = BookFiles();
  ASSERT_TRUE(files.count("index.html"));
  // Group 2 is the target without its anchor: href="a.html#top" gives "a.html", and href="#top"
  // gives an empty target, which stays on the same page and is skipped below.
  const std::regex reference(R"re((href|src)="([^"#]*)(#[^"]*)?")re", std::regex::icase);
  int links = 0;
  for (const std::string& name : files) {
    if (!name.ends_with(".html")) continue;
    const std::string page = ReadFromBook(name);
    ASSERT_FALSE(page.empty()) << name;
    EXPECT_NE(page.find("<title>"), std::string::npos) << name << " has no title";
    for (std::sregex_iterator it(page.begin(), page.end(), reference), end; it != end; ++it) {
      const std::string target = (*it)[2];
      if (target.empty() || target.starts_with("http:") || target.starts_with("https:")) continue;
      EXPECT_TRUE(files.count(target)) << name << " refers to " << target
                                       << ", which is not in the book";
      ++links;
    }
  }
  // Web addresses and same-page anchors are not counted, so this shows that the pattern still
  // finds the references between files.
  EXPECT_GT(links, 30);
}

}  // namespace
