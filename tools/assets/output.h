#pragma once
// Writing the generated files under the project folder. Names are the
// project's own relative Windows paths ("bmp\\Block.bmp"); every file written
// is listed, so the build and the tests know what the generator produced.
#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"
#include "palette.h"

namespace assets {

typedef std::vector<uint8_t> Bytes;

class cOutput {
 public:
  explicit cOutput(std::string root) : m_strRoot(std::move(root)) {}
  // Writes the file; a failure is remembered and reported by Ok().
  void Write(const std::string& winPath, const Bytes& bytes);
  void WriteBmp(const std::string& winPath, const cImage& image, const Palette& pal = ProjectPalette());
  std::string HostPath(const std::string& winPath) const;
  const std::string& Root() const { return m_strRoot; }
  const std::vector<std::string>& Files() const { return m_Files; }
  // Every picture written, for the contact sheet.
  const std::vector<std::pair<std::string, cImage>>& Pictures() const { return m_Pictures; }
  bool Ok() const { return m_bOk; }

 private:
  std::string m_strRoot;
  std::vector<std::string> m_Files;
  std::vector<std::pair<std::string, cImage>> m_Pictures;
  bool m_bOk = true;
};

// An 8-bit bottom-up BMP with a 256-entry colour table.
Bytes EncodeBmp8(const cImage& image, const Palette& pal);
void PutLE(Bytes& b, uint32_t v, int bytes);

}  // namespace assets
