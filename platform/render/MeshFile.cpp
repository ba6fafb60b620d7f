/*
 * Reads Wavefront OBJ text in one pass into geometry that a Mesh accepts. Parse feeds the lines in
 * order to a Parser, which keeps positions, normals and texture coordinates in lists as the file
 * numbers them and builds the final vertices and triangles as faces arrive. Order matters: a face
 * can refer only to elements read before it. Problems are collected rather than thrown, and a
 * single one empties the result. Load adds reading the content file and creates the engine's mesh
 * only once parsing and the geometry check have succeeded.
 */
#include "platform/render/MeshFile.h"

#include <charconv>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/QuotedText.h"

namespace tarn {

namespace {

// Whitespace-separated words of one line, at most `most` + 1 of them: a line of millions
// of corners is refused without a list of them all.
std::vector<std::string_view> Words(std::string_view line, size_t most) {
  std::vector<std::string_view> out;
  size_t i = 0;
  // The one word beyond `most` is what lets Face see an overlong line. With a limit of 1 triangle,
  // `most` is 4, so a longer face arrives as "f" and 4 corners, counts as 2 triangles and is
  // refused.
  while (i < line.size() && out.size() <= most) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // Trailing blanks leave `start` at the end of the line, which adds no empty word.
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

bool ReadFloat(std::string_view word, float& out) {
  // from_chars takes no leading '+', which exporters sometimes write.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  // The whole word must be used up, so "1.5x" fails; from_chars also accepts "inf" and "nan",
  // which isfinite turns away.
  return ec == std::errc() && ptr == word.data() + word.size() && std::isfinite(out);
}

bool ReadIndex(std::string_view word, long long& out) {
  const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && ptr == word.data() + word.size();
}

// Two numberings meet here: the raw lists are indexed as the file counts, while `g_` has its own
// vertices, one per distinct corner. `corners_` maps the first to the second. Finish moves `g_`
// out, so it comes last and only once.
class Parser {
 public:
  Parser(const std::string& file, ProblemList& problems, MeshFile::Limits limits)
      : file_(file), problems_(problems), limits_(limits) {}

  /// Reads one line; false once the mesh outgrew its limits, when the rest is not read.
  bool Line(size_t number, std::string_view line) {
    line_ = number;
    if (const size_t hash = line.find('#'); hash != std::string_view::npos)
      line = line.substr(0, hash);
    // A face of n corners makes n - 2 triangles; no other statement has as many words.
    const std::vector<std::string_view> w = Words(line, limits_.triangles + 3);
    if (w.empty()) return true;
    const std::string_view key = w[0];
    if (key == "v") {
      Vector3 p;
      if (Floats(w, 3, 4, &p.x, "a position needs 3 numbers and an optional fourth (x y z [w])"))
        return Add(positions_, {-p.x, p.y, p.z}, "positions");
    } else if (key == "vn") {
      Vector3 n;
      if (Floats(w, 3, 3, &n.x, "a normal needs 3 numbers (x y z)")) {
        // In double: components near the float limits would overflow the squared length.
        const double length = std::sqrt(double{n.x} * n.x + double{n.y} * n.y + double{n.z} * n.z);
        if (!(length > 0)) {
          Problem("a normal of length 0 has no direction");
          // Kept in its place, so that the faces using it report nothing more.
          return Add(normals_, Vector3::Up(), "normals");
        }
        return Add(normals_,
                   {static_cast<float>(-n.x / length), static_cast<float>(n.y / length),
                    static_cast<float>(n.z / length)},
                   "normals");
      }
    } else if (key == "vt") {
      // The zeros stand in for numbers left out: "vt 0.5" gives (0.5, 0).
      float uv[3] = {0, 0, 0};
      if (Floats(w, 1, 3, uv, "a texture coordinate needs 1 to 3 numbers (u [v [w]])"))
        return Add(uvs_, {uv[0], uv[1]}, "texture coordinates");
    } else if (key == "f") {
      return Face(w);
    } else if (key == "usemtl") {
      // Only the place is kept, not the name, so naming the same material again later still starts
      // a new run.
      materialStarts_.push_back(static_cast<int>(g_.triangles.size()));
    } else if (key != "o" && key != "g" && key != "s" && key != "mtllib") {
      Problem("unsupported statement " + Quoted(key));
    }
    // Malformed statements also end here: their problem is noted and reading goes on, so one pass
    // can report several lines.
    return true;
  }

  MeshFile::Geometry Finish() {
    if (g_.triangles.empty() && problems_.empty()) Problem0("the file has no faces");
    // One sub-mesh per material run that holds faces; a single run needs no list.
    materialStarts_.push_back(static_cast<int>(g_.triangles.size()));
    // With one triangle after each of two usemtl lines the list is 0, 3, 6: the empty run 0 to 0
    // is skipped, leaving {0, 3} and {3, 3}. Faces before the first usemtl form a run of their
    // own.
    int start = 0;
    for (int end : materialStarts_) {
      if (end > start) g_.subMeshes.push_back({start, end - start});
      start = end;
    }
    if (g_.subMeshes.size() == 1) g_.subMeshes.clear();
    // A mesh takes one normal per vertex or none, so a single corner without one drops them all,
    // including those the file gave.
    if (!allNormals_) g_.normals.clear();
    return std::move(g_);
  }

 private:
  void Problem(std::string message) {
    problems_.push_back({file_, "line " + std::to_string(line_), std::move(message)});
  }
  void Problem0(std::string message) { problems_.push_back({file_, "", std::move(message)}); }

  bool TooMany(size_t count, size_t most, const char* what) {
    if (count <= most) return false;
    Problem("more than " + std::to_string(most) + " " + what + ": a mesh file holds at most " +
            std::to_string(limits_.vertices) + " vertices and " +
            std::to_string(limits_.triangles) + " triangles");
    return true;
  }

  template <class T>
  bool Add(std::vector<T>& list, T value, const char* what) {
    if (TooMany(list.size() + 1, limits_.vertices, what)) return false;
    list.push_back(value);
    return true;
  }

  // Word 0 is the keyword and is not counted. `out` needs room for `maximum` numbers, up to 3; a
  // fourth is checked but not stored. After a false return `out` may be partly filled.
  bool Floats(const std::vector<std::string_view>& w, size_t minimum, size_t maximum, float* out,
              const char* usage) {
    if (w.size() - 1 < minimum || w.size() - 1 > maximum) {
      Problem(usage);
      return false;
    }
    for (size_t i = 1; i < w.size(); ++i) {
      float value = 0;
      if (!ReadFloat(w[i], value)) {
        Problem(Quoted(w[i]) + " is not a finite number");
        return false;
      }
      if (i <= 3) out[i - 1] = value;
    }
    return true;
  }

  // Resolves one index of a corner against `count` elements read so far; -1 on a problem.
  long long Resolve(std::string_view text, size_t count, const char* what) {
    long long i = 0;
    if (!ReadIndex(text, i) || i == 0) {
      Problem(Quoted(text) + " is not a " + what + " index (1 and up, or negative)");
      return -1;
    }
    const long long n = static_cast<long long>(count);
    // With 8 elements read, "3" gives 2, "-1" gives 7 and "-8" gives 0; "9" and "-9" fall outside.
    const long long resolved = i > 0 ? i - 1 : n + i;
    if (resolved < 0 || resolved >= n) {
      Problem(std::string(what) + " index " + std::string(text) + " is outside the " +
              std::to_string(count) + " read so far");
      return -1;
    }
    return resolved;
  }

  // Returns false only when a limit is passed. A faulty face is reported and returns true, so that
  // the following lines are still read.
  bool Face(const std::vector<std::string_view>& w) {
    if (w.size() < 4) {
      Problem("a face needs at least 3 corners");
      return true;
    }
    // A face has w.size() - 1 corners, hence w.size() - 3 triangles. Checking first refuses a huge
    // polygon before any corner is resolved.
    if (TooMany(g_.triangles.size() / 3 + (w.size() - 3), limits_.triangles, "triangles"))
      return false;
    // Triangles are appended only after every corner has resolved. The fan for vertices 0, 1, 2, 3
    // is then (0, 2, 1) and (0, 3, 2).
    std::vector<int> corners;
    for (size_t k = 1; k < w.size(); ++k) {
      const std::string_view corner = w[k];
      const size_t s1 = corner.find('/');
      const size_t s2 = s1 == std::string_view::npos ? s1 : corner.find('/', s1 + 1);
      if (s2 != std::string_view::npos && corner.find('/', s2 + 1) != std::string_view::npos) {
        Problem("corner " + Quoted(corner) + " has more than 3 parts");
        return true;
      }
      const long long v = Resolve(corner.substr(0, s1), positions_.size(), "position");
      if (v < 0) return true;
      long long t = -1;
      long long n = -1;
      if (s1 != std::string_view::npos) {
        const std::string_view tt = corner.substr(
            s1 + 1, s2 == std::string_view::npos ? std::string_view::npos : s2 - s1 - 1);
        // An empty middle part, as in "5//7", leaves `t` at -1. After a second slash the normal is
        // required, so "5/2/" is a problem.
        if (!tt.empty() && (t = Resolve(tt, uvs_.size(), "texture coordinate")) < 0) return true;
        if (s2 != std::string_view::npos &&
            (n = Resolve(corner.substr(s2 + 1), normals_.size(), "normal")) < 0)
          return true;
      }
      if (n < 0) allNormals_ = false;
      // Corners share a vertex only when all three indices agree, since a vertex holds one normal
      // and one uv. A cube with 8 positions and a normal per side becomes 24 vertices. The indices
      // are already resolved, so "8" and "-1" match when they mean the same element.
      const auto key = std::make_tuple(v, t, n);
      auto [it, added] = corners_.try_emplace(key, static_cast<int>(g_.vertices.size()));
      if (added && TooMany(g_.vertices.size() + 1, limits_.vertices, "vertices")) return false;
      if (added) {
        g_.vertices.push_back(positions_[static_cast<size_t>(v)]);
        g_.uvs.push_back(t < 0 ? Vector2{} : uvs_[static_cast<size_t>(t)]);
        g_.normals.push_back(n < 0 ? Vector3::Up() : normals_[static_cast<size_t>(n)]);
      }
      corners.push_back(it->second);
    }
    // Reversed: negating x turned the corners' order around.
    for (size_t k = 1; k + 1 < corners.size(); ++k)
      g_.triangles.insert(g_.triangles.end(), {corners[0], corners[k + 1], corners[k]});
    return true;
  }

  const std::string& file_;
  ProblemList& problems_;
  MeshFile::Limits limits_;
  size_t line_ = 0;
  std::vector<Vector3> positions_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uvs_;
  std::map<std::tuple<long long, long long, long long>, int> corners_;
  std::vector<int> materialStarts_;  // triangle-list sizes at each usemtl
  bool allNormals_ = true;
  MeshFile::Geometry g_;
};

}  // namespace

MeshFile::Geometry MeshFile::Parse(std::string_view text, const std::string& file,
                                   ProblemList& problems) {
  return Parse(text, file, problems, Limits{});
}

MeshFile::Geometry MeshFile::Parse(std::string_view text, const std::string& file,
                                   ProblemList& problems, Limits limits) {
  const size_t before = problems.size();
  // Finish reports a file without faces only if its list is empty, so problems the caller already
  // holds must not be in it.
  ProblemList local;
  Parser parser(file, local, limits);
  size_t number = 1;
  // `<=` gives empty text one empty line; the last line needs no newline, as `start` then steps
  // past the end.
  for (size_t start = 0; start <= text.size(); ++number) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (!parser.Line(number, text.substr(start, end - start))) break;
    start = end + 1;
  }
  Geometry g = parser.Finish();
  problems.insert(problems.end(), local.begin(), local.end());
  if (problems.size() != before) return {};
  return g;
}

Mesh* MeshFile::Load(const Content& content, Engine& engine, const std::string& ref,
                     ProblemList& problems) {
  const std::string file = content.DisplayName(ref);
  if (!ref.ends_with(".obj")) {
    problems.push_back({file, "", "a mesh is an OBJ file ending in .obj"});
    return nullptr;
  }
  std::string text;
  if (!content.ReadText(ref, text, problems)) return nullptr;
  const size_t before = problems.size();
  Geometry g = Parse(text, file, problems);
  // `g` owns its lists and holds no views into the text, which can therefore go before the mesh is
  // made.
  text = std::string();
  if (problems.size() != before) return nullptr;
  // SetGeometry throws on what this check finds; asking first turns that into a reported problem
  // and leaves no half-made asset in the engine.
  const std::string problem =
      Mesh::GeometryProblem(g.vertices, g.triangles, g.normals, g.uvs, g.subMeshes);
  if (!problem.empty()) {
    problems.push_back({file, "", problem});
    return nullptr;
  }
  Mesh& mesh = engine.CreateAsset<Mesh>(std::filesystem::path(ref).stem().string());
  mesh.SetSource(ref);
  // Returning only here means a content check has met the same parsing and geometry problems as a
  // full load.
  if (content.Decoding() == Content::DecodedData::Dropped) return &mesh;
  mesh.SetGeometry(std::move(g.vertices), std::move(g.triangles), std::move(g.normals),
                   std::move(g.uvs), std::move(g.subMeshes));
  return &mesh;
}

}  // namespace tarn
