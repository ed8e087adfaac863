// A compiler launcher that gives clang what g++ gets from
// -finput-charset=UTF-8 -fexec-charset=CP932: every narrow string and
// character literal as Shift-JIS bytes. clang only knows UTF-8 as execution
// character set, so the launcher preprocesses the file, rewrites the narrow
// literals of the preprocessed text, and compiles that:
//
//   sjis_cc [--launcher WORD]... COMPILER ARGS...
//
// A compile (-c SOURCE -o OBJECT) runs as COMPILER ARGS -E (the dependency
// file comes from that pass), then the rewritten text is compiled with the
// same ARGS as preprocessed input, behind the launcher's words (ccache, say)
// when given.
// Anything else (links, -E, version checks) runs as it stands.
//
// The bytes are glibc's iconv conversion from UTF-8 to CP932, the one g++
// uses, written as three-digit octal escapes so that no escape can swallow a
// character after it. Wide, UTF-16/32 and u8 literals stay as they are; a
// character that Shift-JIS cannot hold is an error, as it is for g++.
#include <iconv.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

int Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    fprintf(stderr, "sjis_cc: cannot start %s: %s\n", argv[0], strerror(errno));
    return 127;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return 127;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

bool ReadFile(const std::string& path, std::string& out) {
  FILE* fp = fopen(path.c_str(), "rb");
  if (!fp) return false;
  char buf[1 << 16];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), fp)) > 0) out.append(buf, n);
  fclose(fp);
  return true;
}

bool WriteFile(const std::string& path, const std::string& text) {
  FILE* fp = fopen(path.c_str(), "wb");
  if (!fp) return false;
  const bool ok = fwrite(text.data(), 1, text.size(), fp) == text.size();
  return fclose(fp) == 0 && ok;
}

bool IsIdentStart(unsigned char c) { return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsIdent(unsigned char c) { return IsIdentStart(c) || IsDigit(c); }

class cRewriter {
 public:
  cRewriter() : m_cd(iconv_open("CP932", "UTF-8")) {}
  ~cRewriter() {
    if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
  }
  bool Ready() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

  // The preprocessed text with its narrow literals in Shift-JIS; false (with
  // a message naming the place) if a character has no Shift-JIS form.
  bool Rewrite(const std::string& in, std::string& out) {
    m_In = &in;
    m_nAt = 0;
    m_nLine = 1;
    m_File.clear();
    out.clear();
    out.reserve(in.size() + in.size() / 16);
    bool lineStart = true;
    const size_t n = in.size();
    while (m_nAt < n) {
      const unsigned char c = in[m_nAt];
      if (c == '\n') {
        out += '\n';
        ++m_nLine;
        ++m_nAt;
        lineStart = true;
        continue;
      }
      if (lineStart && (c == ' ' || c == '\t')) {
        out += c;
        ++m_nAt;
        continue;
      }
      if (lineStart && c == '#') {
        LineMarker(out);
        continue;
      }
      lineStart = false;
      if (c == '/' && m_nAt + 1 < n && (in[m_nAt + 1] == '/' || in[m_nAt + 1] == '*')) {
        Comment(out);
      } else if (IsDigit(c) || (c == '.' && m_nAt + 1 < n && IsDigit(in[m_nAt + 1]))) {
        Number(out);
      } else if (IsIdentStart(c)) {
        size_t end = m_nAt;
        while (end < n && IsIdent(in[end])) ++end;
        const std::string word = in.substr(m_nAt, end - m_nAt);
        m_nAt = end;
        if (end < n && (in[end] == '"' || in[end] == '\'') && IsPrefix(word, in[end])) {
          if (!Literal(word, out)) return false;
        } else {
          out += word;
        }
      } else if (c == '"' || c == '\'') {
        if (!Literal("", out)) return false;
      } else {
        out += c;
        ++m_nAt;
      }
    }
    return true;
  }

 private:
  static bool IsPrefix(const std::string& word, char quote) {
    static const char* const kChar[] = {"L", "u", "U", "u8"};
    static const char* const kRaw[] = {"R", "LR", "uR", "UR", "u8R"};
    for (const char* p : kChar)
      if (word == p) return true;
    if (quote == '"')
      for (const char* p : kRaw)
        if (word == p) return true;
    return false;
  }

  // "# 12 "file" flags" sets the place of the next line; #pragma lines and
  // any other directive pass unchanged.
  void LineMarker(std::string& out) {
    const std::string& in = *m_In;
    size_t end = in.find('\n', m_nAt);
    if (end == std::string::npos) end = in.size();
    const std::string line = in.substr(m_nAt, end - m_nAt);
    out += line;
    m_nAt = end;
    size_t p = 1;
    while (p < line.size() && line[p] == ' ') ++p;
    if (line.compare(p, 5, "line ") == 0) p += 5;
    if (p < line.size() && IsDigit(line[p])) {
      const long number = strtol(line.c_str() + p, nullptr, 10);
      const size_t q1 = line.find('"', p);
      const size_t q2 = q1 == std::string::npos ? q1 : line.find('"', q1 + 1);
      if (q2 != std::string::npos) m_File = line.substr(q1 + 1, q2 - q1 - 1);
      m_nLine = number - 1;  // the newline that ends this line counts it up
    }
  }

  void Comment(std::string& out) {
    const std::string& in = *m_In;
    if (in[m_nAt + 1] == '/') {
      size_t end = in.find('\n', m_nAt);
      if (end == std::string::npos) end = in.size();
      out.append(in, m_nAt, end - m_nAt);
      m_nAt = end;
      return;
    }
    size_t end = in.find("*/", m_nAt + 2);
    end = end == std::string::npos ? in.size() : end + 2;
    for (size_t i = m_nAt; i < end; ++i) m_nLine += in[i] == '\n';
    out.append(in, m_nAt, end - m_nAt);
    m_nAt = end;
  }

  // A preprocessing number, so that the digit separator of 1'000 is not
  // taken for the start of a character literal.
  void Number(std::string& out) {
    const std::string& in = *m_In;
    const size_t n = in.size();
    size_t end = m_nAt + 1;
    while (end < n) {
      const unsigned char c = in[end];
      if ((c == '+' || c == '-') && strchr("eEpP", in[end - 1])) {
        ++end;
      } else if (c == '\'' && end + 1 < n && IsIdent(in[end + 1])) {
        end += 2;
      } else if (IsIdent(c) || c == '.') {
        ++end;
      } else {
        break;
      }
    }
    out.append(in, m_nAt, end - m_nAt);
    m_nAt = end;
  }

  // The literal at m_nAt (its quote; the prefix was read already).
  bool Literal(const std::string& prefix, std::string& out) {
    const std::string& in = *m_In;
    const size_t n = in.size();
    const char quote = in[m_nAt];
    if (!prefix.empty() && prefix.back() == 'R') {
      // R"delim( ... )delim"
      const size_t open = in.find('(', m_nAt);
      const std::string delim = in.substr(m_nAt + 1, open - m_nAt - 1);
      const std::string close = ")" + delim + "\"";
      size_t end = in.find(close, open);
      end = end == std::string::npos ? n : end + close.size();
      const std::string body = in.substr(open + 1, end - close.size() - open - 1);
      for (size_t i = m_nAt; i < end; ++i) m_nLine += in[i] == '\n';
      if (prefix == "R" && HasHighBytes(body)) {
        // As an ordinary literal, which can hold escapes.
        std::string escaped, converted;
        for (char c : body) {
          if (c == '\n') {
            escaped += "\\n";
            continue;
          }
          if (c == '\\' || c == '"' || c == '?') escaped += '\\';
          escaped += c;
        }
        if (!ConvertBody(escaped, converted)) return false;
        out += '"';
        out += converted;
        out += '"';
      } else {
        out += prefix;
        out.append(in, m_nAt, end - m_nAt);
      }
      m_nAt = end;
      return true;
    }
    size_t end = m_nAt + 1;
    while (end < n && in[end] != quote && in[end] != '\n') end += in[end] == '\\' ? 2 : 1;
    if (end < n && in[end] == quote) ++end;
    const std::string body = in.substr(m_nAt + 1, end - m_nAt - 2);
    out += prefix;
    if (!prefix.empty() || !HasHighBytes(body)) {
      out.append(in, m_nAt, end - m_nAt);
    } else {
      std::string converted;
      if (!ConvertBody(body, converted)) return false;
      out += quote;
      out += converted;
      out += quote;
    }
    m_nAt = end;
    return true;
  }

  static bool HasHighBytes(const std::string& s) {
    for (unsigned char c : s)
      if (c >= 0x80) return true;
    return false;
  }

  // Escapes stay as they are (they are ASCII); each run of UTF-8 characters
  // becomes its Shift-JIS bytes as octal escapes.
  bool ConvertBody(const std::string& body, std::string& out) {
    for (size_t i = 0; i < body.size();) {
      const unsigned char c = body[i];
      if (c < 0x80) {
        out += c;
        if (c == '\\' && i + 1 < body.size() && static_cast<unsigned char>(body[i + 1]) < 0x80) out += body[++i];
        ++i;
        continue;
      }
      size_t end = i;
      while (end < body.size() && static_cast<unsigned char>(body[end]) >= 0x80) ++end;
      std::string sjis;
      if (!ToCp932(body.substr(i, end - i), sjis)) return false;
      for (unsigned char b : sjis) {
        char esc[8];
        snprintf(esc, sizeof(esc), "\\%03o", b);
        out += esc;
      }
      i = end;
    }
    return true;
  }

  bool ToCp932(const std::string& utf8, std::string& out) {
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(utf8.data());
    size_t left = utf8.size();
    std::vector<char> buf(utf8.size() * 2 + 8);
    char* dst = buf.data();
    size_t room = buf.size();
    if (iconv(m_cd, &src, &left, &dst, &room) == static_cast<size_t>(-1)) {
      fprintf(stderr, "%s:%ld: error: converting to execution character set CP932: %s\n",
              m_File.empty() ? "<input>" : m_File.c_str(), m_nLine, strerror(errno));
      return false;
    }
    out.assign(buf.data(), dst);
    return true;
  }

  iconv_t m_cd;
  const std::string* m_In = nullptr;
  size_t m_nAt = 0;
  long m_nLine = 1;
  std::string m_File;
};

bool EndsWith(const std::string& s, const char* tail) {
  const size_t n = strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

bool IsSource(const std::string& s) {
  return EndsWith(s, ".cpp") || EndsWith(s, ".cc") || EndsWith(s, ".cxx") || EndsWith(s, ".c");
}

// Options whose value is the next argument.
bool TakesValue(const std::string& s) {
  static const char* const kOpts[] = {"-o", "-MF", "-MT", "-MQ", "-x", "-include", "-imacros", "-isystem",
                                      "-iquote", "-idirafter", "-I", "-D", "-U", "-Xclang", "-target"};
  for (const char* o : kOpts)
    if (s == o) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> cmd(argv + 1, argv + argc);
  std::vector<std::string> launcher;
  while (cmd.size() >= 2 && cmd[0] == "--launcher") {
    launcher.push_back(cmd[1]);
    cmd.erase(cmd.begin(), cmd.begin() + 2);
  }
  if (cmd.empty()) {
    fprintf(stderr, "usage: sjis_cc [--launcher WORD]... COMPILER ARGS...\n");
    return 2;
  }
  int compile = -1, source = -1, output = -1;
  for (size_t i = 1; i < cmd.size(); ++i) {
    const std::string& a = cmd[i];
    if (a == "-E" || a == "-S" || a == "-M" || a == "-MM" || a == "-x") return Run(cmd);
    if (a == "-c") {
      compile = static_cast<int>(i);
    } else if (a == "-o" && i + 1 < cmd.size()) {
      output = static_cast<int>(++i);
    } else if (TakesValue(a)) {
      ++i;
    } else if (a[0] != '-' && IsSource(a)) {
      source = static_cast<int>(i);
    }
  }
  if (compile < 0 || source < 0 || output < 0) return Run(cmd);

  const std::string ii = cmd[output] + ".ii";
  std::vector<std::string> pre = cmd;
  pre[compile] = "-E";
  pre[output] = ii;
  int rc = Run(pre);
  if (rc != 0) return rc;

  cRewriter rewriter;
  std::string text, rewritten;
  if (!rewriter.Ready() || !ReadFile(ii, text)) {
    fprintf(stderr, "sjis_cc: cannot read %s or open the CP932 conversion\n", ii.c_str());
    unlink(ii.c_str());
    return 1;
  }
  if (!rewriter.Rewrite(text, rewritten) || !WriteFile(ii, rewritten)) {
    unlink(ii.c_str());
    return 1;
  }

  // The same options on the rewritten text; the dependency file of the
  // first pass stays, and options of the preprocessor are not needed.
  std::vector<std::string> build = launcher;
  for (size_t i = 0; i < cmd.size(); ++i) {
    const std::string& a = cmd[i];
    if (static_cast<int>(i) == source || a == "-MD" || a == "-MMD") continue;
    if (a == "-MF" || a == "-MT" || a == "-MQ") {
      ++i;
      continue;
    }
    build.push_back(a);
  }
  build.push_back("-Wno-unused-command-line-argument");
  build.push_back("-x");
  build.push_back(EndsWith(cmd[source], ".c") ? "cpp-output" : "c++-cpp-output");
  build.push_back(ii);
  rc = Run(build);
  unlink(ii.c_str());
  return rc;
}
