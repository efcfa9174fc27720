/*
 * Chooses by device first and by the file name's ending second. Drawn pages are built in layers:
 * PdfOutput is given the fonts, the system's paper size and a sink to own, which is either the
 * print job or a staged file.
 */
#include "pages/open_output.h"

#include "pages/paper_size.h"
#include "pages/pdf_output.h"
#include "pages/staged_file.h"
#include "platform/output/console_output.h"
#include "platform/output/device_name.h"
#include "platform/output/file_output.h"
#include "platform/output/null_output.h"
#include "platform/output/print_job.h"

namespace mivo {

namespace {

// Folds only A to Z, whatever the locale: "Report.PDF" matches, and so does the bare name ".pdf".
bool NamesPdf(const std::string& name) {
  if (name.size() < 4) return false;
  std::string end = name.substr(name.size() - 4);
  for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return end == ".pdf";
}

// The FontLibrary constructor is given no output name, so the name is set on the caught object
// itself, and the plain throw passes that same object on.
std::shared_ptr<FontLibrary> LoadFonts(const std::string& name) {
  try {
    return std::make_shared<FontLibrary>();
  } catch (OutputError& error) {
    error.Name = name;
    throw;
  }
}

std::unique_ptr<Output> Pages(std::unique_ptr<Output> sink, const OutputRequest& request,
                              std::shared_ptr<FontLibrary> fonts) {
  SystemPaper paper = SystemPaperSize();
  if (!paper.UnknownName.empty() && request.UnknownPaper) request.UnknownPaper(paper.UnknownName);
  return std::make_unique<PdfOutput>(std::move(sink), request, std::move(fonts), paper.Size);
}

}  // namespace

std::unique_ptr<Output> OpenOutput(const OutputRequest& request) {
  const std::string& name = request.Name;
  if (name.empty()) throw OutputError{OutputFailure::Created, "", ""};
  switch (DeviceNamed(name)) {
    case Device::Printer: {
      auto job = std::make_unique<PrintJob>(name, request.Title);
      // The job has to exist before its format can be asked for; with any format but PDF it is
      // itself the output.
      if (job->DocumentFormat() != PrintJob::Format::Pdf) return job;
      auto fonts = LoadFonts(name);
      return Pages(std::move(job), request, std::move(fonts));
    }
    case Device::Console: return std::make_unique<ConsoleOutput>();
    case Device::Null: return std::make_unique<NullOutput>();
    case Device::None: break;
  }
  if (!NamesPdf(name)) return std::make_unique<FileOutput>(name);
  // The fonts first: without them no file is created.
  auto fonts = LoadFonts(name);
  return Pages(std::make_unique<StagedFile>(name), request, std::move(fonts));
}

}  // namespace mivo
