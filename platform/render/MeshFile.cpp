/*
 * Reads Wavefront OBJ text into mesh geometry and loads it as an asset. Parse feeds the text line
 * by line to a Parser, which gathers positions, normals and uvs, merges equal face corners into
 * vertices and splits faces into triangles; Finish closes the sub-mesh list and moves the geometry
 * out, so it is called once, at the end. Problems are collected over the whole file, and any of
 * them discards the result. Load creates the engine's mesh only after parsing and GeometryProblem
 * have both passed.
 */
#include "platform/render/MeshFile.h"

#include <charconv>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/content/Content.h"
#include "platform/core/Engine.h"

namespace tarn {

namespace {

// Whitespace-separated words of one line.
std::vector<std::string_view> Words(std::string_view line) {
  // The words are views into `line` and live no longer than its text. '\r' counts as a space, so
  // files with CR LF line ends read the same.
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

bool ReadFloat(std::string_view word, float& out) {
  // from_chars takes no leading '+', which exporters sometimes write.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  // The whole word must be used up, so "1.5x" is refused; "inf" is read by from_chars but fails
  // isfinite.
  return ec == std::errc() && ptr == word.data() + word.size() && std::isfinite(out);
}

bool ReadIndex(std::string_view word, long long& out) {
  const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && ptr == word.data() + word.size();
}

class Parser {
 public:
  Parser(const std::string& file, ProblemList& problems) : file_(file), problems_(problems) {}

  void Line(size_t number, std::string_view line) {
    line_ = number;
    if (const size_t hash = line.find('#'); hash != std::string_view::npos)
      line = line.substr(0, hash);
    const std::vector<std::string_view> w = Words(line);
    if (w.empty()) return;
    const std::string_view key = w[0];
    if (key == "v") {
      Vector3 p;
      // Floats writes through &p.x and so relies on x, y and z lying next to each other. A fourth
      // number is checked and dropped. Negating x mirrors the model, which Face makes up for in
      // its corner order.
      if (Floats(w, 3, 4, &p.x, "a position needs 3 numbers (x y z)"))
        positions_.push_back({-p.x, p.y, p.z});
    } else if (key == "vn") {
      Vector3 n;
      if (Floats(w, 3, 3, &n.x, "a normal needs 3 numbers (x y z)"))
        normals_.push_back(Vector3{-n.x, n.y, n.z}.Normalized());
    } else if (key == "vt") {
      float uv[3] = {0, 0, 0};
      if (Floats(w, 1, 3, uv, "a texture coordinate needs 1 to 3 numbers (u [v [w]])"))
        uvs_.push_back({uv[0], uv[1]});
    } else if (key == "f") {
      Face(w);
    } else if (key == "usemtl") {
      // Only the place of the change is kept, not the material's name: sub-meshes are numbered by
      // their order in the file, and a name used twice can give two of them.
      materialStarts_.push_back(static_cast<int>(g_.triangles.size()));
    } else if (key != "o" && key != "g" && key != "s" && key != "mtllib") {
      Problem("unsupported statement \"" + std::string(key) + "\"");
    }
  }

  MeshFile::Geometry Finish() {
    // Held back when there are other problems, since a refused face may be the reason that there
    // are none.
    if (g_.triangles.empty() && problems_.empty()) Problem0("the file has no faces");
    // One sub-mesh per material run that holds faces; a single run needs no list.
    materialStarts_.push_back(static_cast<int>(g_.triangles.size()));
    // With usemtl at 0, 6 and 6 and 9 indices in all, the ends are 0, 6, 6, 9 and the runs {0, 6}
    // and {6, 3}; the empty runs vanish. Faces before the first usemtl form a run of their own.
    int start = 0;
    for (int end : materialStarts_) {
      if (end > start) g_.subMeshes.push_back({start, end - start});
      start = end;
    }
    if (g_.subMeshes.size() == 1) g_.subMeshes.clear();
    // One corner without a normal drops the whole list, and SetGeometry then computes every normal
    // from the triangles.
    if (!allNormals_) g_.normals.clear();
    return std::move(g_);
  }

 private:
  void Problem(std::string message) {
    problems_.push_back({file_, "line " + std::to_string(line_), std::move(message)});
  }
  void Problem0(std::string message) { problems_.push_back({file_, "", std::move(message)}); }

  bool Floats(const std::vector<std::string_view>& w, size_t minimum, size_t maximum, float* out,
              const char* usage) {
    // w[0] is the keyword and not counted. Line returns early on a line without words, so the
    // subtraction cannot wrap.
    if (w.size() - 1 < minimum || w.size() - 1 > maximum) {
      Problem(usage);
      return false;
    }
    for (size_t i = 1; i < w.size(); ++i) {
      float value = 0;
      if (!ReadFloat(w[i], value)) {
        Problem("\"" + std::string(w[i]) + "\" is not a finite number");
        return false;
      }
      // `out` has room for 3 numbers; a fourth is only checked.
      if (i <= 3) out[i - 1] = value;
    }
    return true;
  }

  // Resolves one index of a corner against `count` elements read so far; -1 on a problem.
  long long Resolve(std::string_view text, size_t count, const char* what) {
    long long i = 0;
    if (!ReadIndex(text, i) || i == 0) {
      Problem("\"" + std::string(text) + "\" is not a " + what + " index (1 and up, or negative)");
      return -1;
    }
    const long long n = static_cast<long long>(count);
    // With 8 elements read, 3 resolves to 2 and -1 to 7, while -9 gives -1 and is refused. An
    // index to an element further down the file is refused as well.
    const long long resolved = i > 0 ? i - 1 : n + i;
    if (resolved < 0 || resolved >= n) {
      Problem(std::string(what) + " index " + std::string(text) + " is outside the " +
              std::to_string(count) + " read so far");
      return -1;
    }
    return resolved;
  }

  // Splits a face into a fan around its first corner: corners 0 1 2 3 give triangles 0 2 1 and 0 3
  // 2. The triangles are added once every corner has resolved, so a refused face adds none.
  void Face(const std::vector<std::string_view>& w) {
    if (w.size() < 4) {
      Problem("a face needs at least 3 corners");
      return;
    }
    std::vector<int> corners;
    for (size_t k = 1; k < w.size(); ++k) {
      const std::string_view corner = w[k];
      const size_t s1 = corner.find('/');
      const size_t s2 = s1 == std::string_view::npos ? s1 : corner.find('/', s1 + 1);
      if (s2 != std::string_view::npos && corner.find('/', s2 + 1) != std::string_view::npos) {
        Problem("corner \"" + std::string(corner) + "\" has more than 3 parts");
        return;
      }
      const long long v = Resolve(corner.substr(0, s1), positions_.size(), "position");
      if (v < 0) return;
      long long t = -1;
      long long n = -1;
      // Takes the forms v, v/t, v//n and v/t/n. An empty middle part means no texture coordinate,
      // but a second slash must be followed by a normal.
      if (s1 != std::string_view::npos) {
        const std::string_view tt = corner.substr(
            s1 + 1, s2 == std::string_view::npos ? std::string_view::npos : s2 - s1 - 1);
        if (!tt.empty() && (t = Resolve(tt, uvs_.size(), "texture coordinate")) < 0) return;
        if (s2 != std::string_view::npos &&
            (n = Resolve(corner.substr(s2 + 1), normals_.size(), "normal")) < 0)
          return;
      }
      if (n < 0) allNormals_ = false;
      // Corners share a vertex only when all three indices agree, as a vertex holds one normal and
      // one uv; -1 marks a part left out.
      const auto key = std::make_tuple(v, t, n);
      auto [it, added] = corners_.try_emplace(key, static_cast<int>(g_.vertices.size()));
      if (added) {
        g_.vertices.push_back(positions_[static_cast<size_t>(v)]);
        g_.uvs.push_back(t < 0 ? Vector2{} : uvs_[static_cast<size_t>(t)]);
        // Up is a filler that keeps the list as long as the vertices; Finish drops the list in
        // that case.
        g_.normals.push_back(n < 0 ? Vector3::Up() : normals_[static_cast<size_t>(n)]);
      }
      corners.push_back(it->second);
    }
    // Reversed: negating x turned the corners' order around.
    for (size_t k = 1; k + 1 < corners.size(); ++k)
      g_.triangles.insert(g_.triangles.end(), {corners[0], corners[k + 1], corners[k]});
  }

  // Both references must outlive the parser.
  const std::string& file_;
  ProblemList& problems_;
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
  const size_t before = problems.size();
  // A list of its own lets Finish see this file's problems apart from those the caller already
  // had.
  ProblemList local;
  Parser parser(file, local);
  size_t number = 1;
  // The <= admits a last, empty line after a closing newline, which Line ignores. Without that
  // newline, `end` becomes the text's size and the next start lies beyond it, ending the loop.
  for (size_t start = 0; start <= text.size(); ++number) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    parser.Line(number, text.substr(start, end - start));
    start = end + 1;
  }
  Geometry g = parser.Finish();
  problems.insert(problems.end(), local.begin(), local.end());
  if (problems.size() != before) return {};
  return g;
}

Mesh* MeshFile::Load(const Content& content, Engine& engine, const std::string& ref,
                     ProblemList& problems) {
  std::string text;
  if (!content.ReadText(ref, text, problems)) return nullptr;
  const std::string file = content.DisplayName(ref);
  const size_t before = problems.size();
  Geometry g = Parse(text, file, problems);
  if (problems.size() != before) return nullptr;
  // Asked here so that a refusal becomes a problem entry; SetGeometry would throw, and only after
  // the asset had been created.
  const std::string problem =
      Mesh::GeometryProblem(g.vertices, g.triangles, g.normals, g.uvs, g.subMeshes);
  if (!problem.empty()) {
    problems.push_back({file, "", problem});
    return nullptr;
  }
  // The asset is named by the file's stem: "meshes/Rock.obj" gives "Rock", while SetSource keeps
  // the full reference.
  Mesh& mesh = engine.CreateAsset<Mesh>(std::filesystem::path(ref).stem().string());
  mesh.SetSource(ref);
  mesh.SetGeometry(std::move(g.vertices), std::move(g.triangles), std::move(g.normals),
                   std::move(g.uvs), std::move(g.subMeshes));
  return &mesh;
}

}  // namespace tarn
