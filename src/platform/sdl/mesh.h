#pragma once
// Triangles for one SDL_RenderGeometry call.
#include <SDL.h>

#include <vector>

namespace playtown {

struct Mesh {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  void clear() {
    vertices.clear();
    indices.clear();
  }
  bool empty() const { return indices.empty(); }
  // Corners in order around the quad.
  void addQuad(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Vertex& d) {
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
};

}  // namespace playtown
