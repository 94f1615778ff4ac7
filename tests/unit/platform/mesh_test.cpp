// .x loading (subsets, materials, shared vertices, both file forms, damaged files) and ray
// queries against the mesh's index.
#include "platform/geometry/mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/geometry/math_tri.h"
#include "platform/geometry/mesh_bvh.h"

namespace {

using plat::Color;
using plat::Mesh;
using plat::MeshVertex;
using plat::Vec2;
using plat::Vec3;

// ---------------------------------------------------------------------------------------
// Writing .x fixtures, text and binary, from one description.

struct XMat {
    // An empty name makes MatText write "Material  {" with no name, and makes MatBin leave out the
    // name token, so the material is anonymous in both forms.
    std::string name;  // empty: anonymous
    Color diffuse{1, 1, 1, 1};
    float power = 0;
    Vec3 specular, emissive;
    // Written raw in both forms, so backslashes and spaces reach the loader exactly as given; the
    // first test expects "tex\\Can.bmp" and "Station Floor.BMP" back unchanged.
    std::string texture;  // written between the quotes as it stands
};

// Builds a white, zero-power material that has only a name. It is used where a test cares about
// subset order and not about colours.
XMat Named(const std::string& name) {
    XMat m;
    m.name = name;
    return m;
}

// When reference is true, only refName is written, as "{Name}", and it points at a global
// material. Otherwise the inlined material is written in place inside the list.
struct XEntry {  // one entry of a mesh's material list
    bool reference = false;
    std::string refName;
    XMat inlined;
};

// One mesh description that both ToText and ToBinary write, so the same data can be loaded in both
// forms and compared. faces may have any number of corners. normalFaces indexes normals face by
// face, in parallel with faces. faceMaterial indexes list.
struct XFixture {
    std::vector<XMat> globals;  // top-level materials, before the mesh
    std::vector<Vec3> pos;
    std::vector<std::vector<uint32_t>> faces;
    std::vector<Vec3> normals;  // none when empty
    std::vector<std::vector<uint32_t>> normalFaces;
    std::vector<Vec2> uv;  // none when empty
    std::vector<uint32_t> faceMaterial;  // no material list when empty
    std::vector<XEntry> list;
};

// Always writes six decimals, so 1 becomes "1.000000". The damaged-file cases search the text for
// exact strings such as "1.000000;1.000000;1.000000", and those searches depend on this format.
std::string F(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.6f", double(v));
    return b;
}

// Writes the colour groups in file order: diffuse (4 values), power, specular (3) and emissive
// (3). Each group ends with ";;", and a TextureFilename block is added only when a texture is set.
std::string MatText(const XMat& m) {
    std::string s = "Material " + m.name + " {\n " + F(m.diffuse.r) + ";" + F(m.diffuse.g) + ";" + F(m.diffuse.b) + ";" +
                    F(m.diffuse.a) + ";;\n " + F(m.power) + ";\n " + F(m.specular.x) + ";" + F(m.specular.y) + ";" +
                    F(m.specular.z) + ";;\n " + F(m.emissive.x) + ";" + F(m.emissive.y) + ";" + F(m.emissive.z) + ";;\n";
    if (!m.texture.empty()) s += " TextureFilename {\n  \"" + m.texture + "\";\n }\n";
    return s + "}\n";
}

// Writes the face count, then each face as "n;i,j,k". Faces are separated by ";," and the last one
// ends with ";;". For example, {{0,1,2}} gives " 1;\n 3;0,1,2;;\n".
std::string FacesText(const std::vector<std::vector<uint32_t>>& faces) {
    std::string s = " " + std::to_string(faces.size()) + ";\n";
    for (size_t f = 0; f < faces.size(); ++f) {
        s += " " + std::to_string(faces[f].size()) + ";";
        for (size_t k = 0; k < faces[f].size(); ++k) s += std::to_string(faces[f][k]) + (k + 1 < faces[f].size() ? "," : "");
        s += f + 1 < faces.size() ? ";,\n" : ";;\n";
    }
    return s;
}

// Writes the count line, then one "x;y;z" per vector, with ";," between vectors and ";;" after the
// last one.
std::string VectorsText(const std::vector<Vec3>& v) {
    std::string s = " " + std::to_string(v.size()) + ";\n";
    for (size_t i = 0; i < v.size(); ++i)
        s += " " + F(v[i].x) + ";" + F(v[i].y) + ";" + F(v[i].z) + (i + 1 < v.size() ? ";,\n" : ";;\n");
    return s;
}

// Writes the sections in a fixed order: header, globals, then the mesh (positions, faces, and the
// optional normals, texture coordinates and material list). Because positions come first, the
// first " 8;\n" in a cube file is the vertex count, not the texture-coordinate count. The
// damaged-file cases rely on that.
std::string ToText(const XFixture& x) {
    std::string s = "xof 0303txt 0032\n// written by the test\n";
    for (const XMat& m : x.globals) s += MatText(m);
    s += "Mesh Thing {\n" + VectorsText(x.pos) + FacesText(x.faces);
    if (!x.normals.empty()) s += " MeshNormals {\n" + VectorsText(x.normals) + FacesText(x.normalFaces) + " }\n";
    if (!x.uv.empty()) {
        s += " MeshTextureCoords {\n  " + std::to_string(x.uv.size()) + ";\n";
        for (size_t i = 0; i < x.uv.size(); ++i)
            s += "  " + F(x.uv[i].x) + ";" + F(x.uv[i].y) + (i + 1 < x.uv.size() ? ";,\n" : ";;\n");
        s += " }\n";
    }
    // The list gives the entry count, then the count of face indices, then the indices themselves
    // (separated by ",\n" and ended by ";;"), and finally the entries.
    if (!x.faceMaterial.empty()) {
        s += " MeshMaterialList {\n  " + std::to_string(x.list.size()) + ";\n  " + std::to_string(x.faceMaterial.size()) +
             ";\n";
        for (size_t i = 0; i < x.faceMaterial.size(); ++i)
            s += "  " + std::to_string(x.faceMaterial[i]) + (i + 1 < x.faceMaterial.size() ? ",\n" : ";;\n");
        for (const XEntry& e : x.list) s += e.reference ? "  {" + e.refName + "}\n" : MatText(e.inlined);
        s += " }\n";
    }
    return s + "}\n";
}

// Builds a binary file as a byte string. Each token is a little-endian 16-bit code followed by its
// payload. The header announces either 32- or 64-bit floats, and Floats writes each value at that
// width.
class BinX {
public:
    // The header is always 16 bytes. Its last four characters give the float width that Floats
    // must match.
    explicit BinX(bool doubles) : doubles_(doubles) { s_ = doubles ? "xof 0303bin 0064" : "xof 0303bin 0032"; }
    // A name is written as token 1, a 32-bit length and the raw bytes. Name("Mesh") takes 2 + 4 +
    // 4 = 10 bytes, and the damaged-file offsets count on that.
    BinX& Name(const std::string& n) { return W16(1).W32(uint32_t(n.size())).Raw(n); }
    // A string is written as token 2, its length and its bytes, followed by a further 16-bit word.
    BinX& Str(const std::string& n) { return W16(2).W32(uint32_t(n.size())).Raw(n).W16(0x14); }
    BinX& Open() { return W16(0x0a); }
    BinX& Close() { return W16(0x0b); }
    // Writes token 6, the value count, then 4 bytes per value. Ints({8}) takes 10 bytes.
    BinX& Ints(const std::vector<uint32_t>& v) {
        W16(6).W32(uint32_t(v.size()));
        for (uint32_t x : v) W32(x);
        return *this;
    }
    // The count is the number of values, not bytes. Each float is widened to a double and written
    // as 8 bytes when the header says 64-bit.
    BinX& Floats(const std::vector<float>& v) {
        W16(7).W32(uint32_t(v.size()));
        for (float f : v) {
            if (doubles_) {
                double d = f;
                Raw(std::string(reinterpret_cast<const char*>(&d), 8));
            } else {
                Raw(std::string(reinterpret_cast<const char*>(&f), 4));
            }
        }
        return *this;
    }
    // Writes the low byte first, like W32, so the stream is little-endian whatever the host's byte
    // order.
    BinX& W16(unsigned v) { s_ += char(v & 0xff); s_ += char(v >> 8); return *this; }
    BinX& W32(uint32_t v) { for (int i = 0; i < 4; ++i) s_ += char((v >> (8 * i)) & 0xff); return *this; }
    BinX& Raw(const std::string& r) { s_ += r; return *this; }
    const std::string& Bytes() const { return s_; }

private:
    bool doubles_;
    std::string s_;
};

// Puts the same 11 numbers that MatText writes into a single float list. The name token is skipped
// for an anonymous material.
void MatBin(BinX& b, const XMat& m) {
    b.Name("Material");
    if (!m.name.empty()) b.Name(m.name);
    b.Open().Floats({m.diffuse.r, m.diffuse.g, m.diffuse.b, m.diffuse.a, m.power, m.specular.x, m.specular.y,
                     m.specular.z, m.emissive.x, m.emissive.y, m.emissive.z});
    if (!m.texture.empty()) b.Name("TextureFilename").Open().Str(m.texture).Close();
    b.Close();
}

// Writes the count as its own one-value int list and all coordinates in one float list. The face
// count and every face's corner count and corners then go into one int list. One triangle {0,1,2}
// becomes ints {1, 3, 0, 1, 2}.
void VectorsAndFacesBin(BinX& b, const std::vector<Vec3>& v, const std::vector<std::vector<uint32_t>>& faces) {
    b.Ints({uint32_t(v.size())});
    std::vector<float> f;
    for (const Vec3& p : v) f.insert(f.end(), {p.x, p.y, p.z});
    b.Floats(f);
    std::vector<uint32_t> ints{uint32_t(faces.size())};
    for (const auto& face : faces) {
        ints.push_back(uint32_t(face.size()));
        ints.insert(ints.end(), face.begin(), face.end());
    }
    b.Ints(ints);
}

// Writes the sections in the same order as ToText. A reference entry becomes an empty-bodied "{
// Name }" block made with Open, Name and Close.
std::string ToBinary(const XFixture& x, bool doubles) {
    BinX b(doubles);
    for (const XMat& m : x.globals) MatBin(b, m);
    b.Name("Mesh").Name("Thing").Open();
    VectorsAndFacesBin(b, x.pos, x.faces);
    if (!x.normals.empty()) {
        b.Name("MeshNormals").Open();
        VectorsAndFacesBin(b, x.normals, x.normalFaces);
        b.Close();
    }
    if (!x.uv.empty()) {
        std::vector<float> f;
        for (const Vec2& t : x.uv) f.insert(f.end(), {t.x, t.y});
        b.Name("MeshTextureCoords").Open().Ints({uint32_t(x.uv.size())}).Floats(f).Close();
    }
    if (!x.faceMaterial.empty()) {
        std::vector<uint32_t> ints{uint32_t(x.list.size()), uint32_t(x.faceMaterial.size())};
        ints.insert(ints.end(), x.faceMaterial.begin(), x.faceMaterial.end());
        b.Name("MeshMaterialList").Open().Ints(ints);
        for (const XEntry& e : x.list) {
            if (e.reference) {
                b.Open().Name(e.refName).Close();
            } else {
                MatBin(b, e.inlined);
            }
        }
        b.Close();
    }
    b.Close();
    return b.Bytes();
}

// Gives each test a fresh temporary directory. Every fixture file is written there and loaded by
// path.
class MeshFiles : public ::testing::Test {
protected:
    std::string dir_;
    void SetUp() override {
        std::string tmpl = ::testing::TempDir() + "pomelane_mesh_XXXXXX";
        // mkdtemp rewrites the XXXXXX in place, so the template has to be a writable,
        // NUL-terminated buffer rather than the string's own storage.
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        ASSERT_NE(mkdtemp(buf.data()), nullptr);
        dir_ = buf.data();
    }
    // Deletes the directory along with every file the test wrote into it.
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
    // Overwrites any earlier file of the same name, which lets the loops below reuse "bad.x" and
    // "cut.x".
    std::string Write(const std::string& name, const std::string& bytes) {
        std::string path = dir_ + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The caller owns the returned pointer. It either wraps it in MeshPtr or passes it to
    // ReleaseMeshObject.
    Mesh* Load(const std::string& name, const std::string& bytes) { return plat::LoadXMesh(Write(name, bytes)); }
};

// Lets unique_ptr free meshes through ReleaseMeshObject instead of delete.
struct MeshDeleter {
    void operator()(Mesh* m) const { plat::ReleaseMeshObject(m); }
};
using MeshPtr = std::unique_ptr<Mesh, MeshDeleter>;

// ---------------------------------------------------------------------------------------
// A cube of side 2 around the origin, corners numbered x + 2y + 4z, every face wound
// clockwise as seen from outside (the face normal (p1 - p0) x (p2 - p0) points out).

Vec3 Corner(uint32_t i) { return {i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f}; }

// For each axis and side, the quad spans the other two axes' bits u and v from base. On axis 0,
// side 0, base is 0 and q = {0,2,6,4}; the cross product is (4,0,0), which points into the cube,
// so corners 1 and 3 swap to give {0,4,6,2}. On side 1, q = {1,3,7,5} already points out and stays
// as it is.
std::vector<std::vector<uint32_t>> CubeQuads() {
    std::vector<std::vector<uint32_t>> quads;
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            uint32_t bit = 1u << axis, u = 1u << ((axis + 1) % 3), v = 1u << ((axis + 2) % 3);
            uint32_t base = side ? bit : 0;
            std::vector<uint32_t> q{base, base | u, base | u | v, base | v};
            // Multiplying by zero only produces a zero vector. The next line then sets its one
            // axis component to ±1.
            Vec3 out = Corner(base | u | v) * 0;  // along the axis, outwards
            (&out.x)[axis] = side ? 1.f : -1.f;
            Vec3 n = plat::Vec3Cross(Corner(q[1]) - Corner(q[0]), Corner(q[2]) - Corner(q[0]));
            if (plat::Vec3Dot(n, out) < 0) std::swap(q[1], q[3]);
            quads.push_back(q);
        }
    }
    return quads;
}

// Splits each quad into a fan {0,1,2}, {0,2,3}, which keeps the quad's winding. Quad k becomes
// faces 2k and 2k+1, giving 12 triangles and 36 indices.
std::vector<std::vector<uint32_t>> CubeTriangles() {
    std::vector<std::vector<uint32_t>> tris;
    for (const auto& q : CubeQuads()) {
        tris.push_back({q[0], q[1], q[2]});
        tris.push_back({q[0], q[2], q[3]});
    }
    return tris;
}

// The cube has its 8 corners shared by all 12 triangles, and no normals, texture coordinates or
// material list.
XFixture Cube() {
    XFixture x;
    for (uint32_t i = 0; i < 8; ++i) x.pos.push_back(Corner(i));
    x.faces = CubeTriangles();
    return x;
}

// ---------------------------------------------------------------------------------------

TEST_F(MeshFiles, SubsetsFollowTheMaterialListWithMaterialsAsWritten) {
    // Red sets every material field, and its texture path holds both a slash and a space.
    XMat red{"Red", {1, 0, 0, 0.5f}, 12.5f, {0.25f, 0.5f, 0.75f}, {0.1f, 0.2f, 0.3f}, "XFile/tex/Station Floor.BMP"};
    XMat green{"Green", {0, 1, 0, 1}, 0, {}, {}, ""};
    XMat blue{"Blue", {0, 0, 1, 0.25f}, 3, {}, {0, 0, 0.5f}, "tex\\Can.bmp"};
    // An anonymous inline entry that no face uses. It must still become a material with an empty
    // subset.
    XMat unused{"", {0.5f, 0.5f, 0.5f, 1}, 0, {}, {}, "never.bmp"};
    XFixture x;
    x.globals = {red, green};
    // Four separate triangles, each told apart by its x offset (face f sits at x = 10 f).
    for (int f = 0; f < 4; ++f) {
        // Every triangle has its own three vertices, so pos.x / 10 rounds back to the face number
        // f.
        x.pos.insert(x.pos.end(), {{10.f * f, 0, 0}, {10.f * f, 1, 0}, {10.f * f + 1, 0, 0}});
        x.faces.push_back({uint32_t(3 * f), uint32_t(3 * f + 1), uint32_t(3 * f + 2)});
    }
    // List: Green by reference, Blue inline, Red by reference, an unused inline one.
    x.list = {{true, "Green", {}}, {false, "", blue}, {true, "Red", {}}, {false, "", unused}};
    // Maps faces to list entries: face 0 to entry 2 (Red), face 1 to entry 0 (Green), face 2 to
    // Red, and face 3 to entry 1 (Blue). The subsets should therefore hold {1}, {3}, {0, 2} and
    // nothing.
    x.faceMaterial = {2, 0, 2, 1};

    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        MeshPtr m(Load("list.x", binary ? ToBinary(x, false) : ToText(x)));
        ASSERT_TRUE(m);
        // Materials follow the list's order. The two globals appear only where the list refers to
        // them.
        ASSERT_EQ(m->materials.size(), 4u);  // the file's list, globals not counted twice
        ASSERT_EQ(m->subsets.size(), 4u);
        // Which file faces each subset draws, by their x offsets.
        std::vector<std::vector<int>> facesOf(4);
        for (size_t s = 0; s < 4; ++s) {
            const plat::MeshSubset& sub = m->subsets[s];
            ASSERT_EQ(sub.indexCount % 3, 0u);
            for (unsigned i = sub.firstIndex; i < sub.firstIndex + sub.indexCount; i += 3)
                facesOf[s].push_back(int(std::lround(m->vertices[m->indices[i]].pos.x / 10)));
        }
        EXPECT_EQ(facesOf[0], std::vector<int>{1});
        EXPECT_EQ(facesOf[1], std::vector<int>{3});
        EXPECT_EQ(facesOf[2], (std::vector<int>{0, 2}));
        EXPECT_TRUE(facesOf[3].empty());
        // An empty subset still has a place, starting at the end of the index buffer.
        EXPECT_EQ(m->subsets[3].firstIndex, m->indices.size());

        const plat::Material& r = m->materials[2].material;
        EXPECT_FLOAT_EQ(r.Diffuse.r, 1);
        EXPECT_FLOAT_EQ(r.Diffuse.a, 0.5f);
        EXPECT_FLOAT_EQ(r.Power, 12.5f);
        EXPECT_FLOAT_EQ(r.Specular.g, 0.5f);
        EXPECT_FLOAT_EQ(r.Specular.b, 0.75f);
        EXPECT_FLOAT_EQ(r.Emissive.r, 0.1f);
        EXPECT_FLOAT_EQ(r.Emissive.b, 0.3f);
        EXPECT_EQ(r.Ambient.r, 0);  // not the loader's business
        EXPECT_FLOAT_EQ(m->materials[1].material.Diffuse.a, 0.25f);
        EXPECT_FLOAT_EQ(m->materials[1].material.Emissive.b, 0.5f);
        EXPECT_FLOAT_EQ(m->materials[0].material.Diffuse.g, 1);
        EXPECT_EQ(m->materials[0].textureFile, "");
        EXPECT_EQ(m->materials[1].textureFile, "tex\\Can.bmp");
        EXPECT_EQ(m->materials[2].textureFile, "XFile/tex/Station Floor.BMP");
        EXPECT_EQ(m->materials[3].textureFile, "never.bmp");
    }
}

TEST_F(MeshFiles, IdenticalCornersAreOneVertexAcrossSubsets) {
    // vertices is the number of distinct vertices the loader should keep for each normal layout.
    struct Case { const char* name; bool smoothNormals, flatNormals, uv; unsigned vertices; };
    const Case cases[] = {
        {"normals and uv per corner", true, false, true, 8},
        {"no normals given", false, false, true, 8},
        {"a normal per face", false, true, false, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XFixture x = Cube();
        if (c.smoothNormals) {
            // Each normal is a corner divided by its length √3, so it is a unit vector pointing
            // out of the cube.
            for (uint32_t i = 0; i < 8; ++i) x.normals.push_back(Corner(i) / std::sqrt(3.0f));
            x.normalFaces = x.faces;
        }
        if (c.flatNormals) {
            for (const auto& tri : x.faces) {
                Vec3 n = plat::Vec3Cross(Corner(tri[1]) - Corner(tri[0]), Corner(tri[2]) - Corner(tri[0]));
                plat::Vec3Normalize(&n, &n);
                // Gives each triangle its own normal index, used by all three of its corners. That
                // makes 12 normals, yet 24 vertices are expected: 8 corners, each on 3 faces. So
                // corners with equal position and normal are counted once, even when the file
                // gives them different normal indices.
                x.normalFaces.push_back({uint32_t(x.normals.size()), uint32_t(x.normals.size()), uint32_t(x.normals.size())});
                x.normals.push_back(n);
            }
        }
        if (c.uv)
            for (uint32_t i = 0; i < 8; ++i) x.uv.push_back({float(i) / 8, float(i % 3) / 4});
        // The top face in a second material: the seam must not split the corners.
        x.list = {{false, "", Named("A")}, {false, "", Named("B")}};
        for (const auto& tri : x.faces) {
            // Only the two triangles with all corners at y = 1 go to material 1, which is why
            // subset 1 holds 6 indices.
            bool top = Corner(tri[0]).y > 0 && Corner(tri[1]).y > 0 && Corner(tri[2]).y > 0;
            x.faceMaterial.push_back(top ? 1 : 0);
        }
        MeshPtr m(Load("cube.x", ToText(x)));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->NumVertices(), c.vertices);
        EXPECT_EQ(m->indices.size(), 36u);
        EXPECT_EQ(m->subsets[1].indexCount, 6u);
        for (const MeshVertex& v : m->vertices) {
            EXPECT_NEAR(plat::Vec3Length(v.normal), 1.0f, 1e-5f);
            if (!c.flatNormals) {  // given or made, a corner's normal points out of the cube
                // For a given normal, Corner / √3 · Corner = 3 / √3 ≈ 1.73, well above 0.9.
                // Normals the loader makes must point out about as far.
                EXPECT_GT(plat::Vec3Dot(v.normal, v.pos), 0.9f);
            }
        }
    }
}

TEST_F(MeshFiles, KeepsCoordinatesWindingNormalsAndTextureCoordinates) {
    XFixture x;
    x.pos = {{0.5f, -1.25f, 3}, {0, 0.125f, 5}, {0, 4, 5}, {3, 0.125f, 5}, {3, 4, 5}};
    // The quad's corners 1 and 2 sit at x = 0 and corners 3 and 4 at x = 3, so {1,2,4,3} goes
    // round the rectangle without crossing itself.
    x.faces = {{0, 2, 1}, {1, 2, 4, 3}};  // a triangle and a (convex) quad, as the file winds them
    x.normals = {{0, 0, -1}, {0.6f, 0.8f, 0}};
    // The triangle takes normal 0 at every corner, and all four quad corners take normal 1.
    x.normalFaces = {{0, 0, 0}, {1, 1, 1, 1}};
    x.uv = {{0.1f, 0.9f}, {0.3f, 0.7f}, {1, 0}, {0.25f, 0.5f}, {0.75f, 1}};
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        MeshPtr m(Load("shape.x", binary ? ToBinary(x, false) : ToText(x)));
        ASSERT_TRUE(m);
        ASSERT_EQ(m->indices.size(), 9u);
        // The quad is cut into a fan from its first corner; each triangle keeps its winding,
        // perhaps starting from another corner.
        const std::vector<std::vector<uint32_t>> expect = {{0, 2, 1}, {1, 2, 4}, {1, 4, 3}};
        for (size_t t = 0; t < 3; ++t) {
            SCOPED_TRACE("triangle " + std::to_string(t));
            const MeshVertex* got[3] = {&m->vertices[m->indices[3 * t]], &m->vertices[m->indices[3 * t + 1]],
                                        &m->vertices[m->indices[3 * t + 2]]};
            // Finds which slot holds the first expected corner. Reading the three slots cyclically
            // from there must give the file's order, so a rotated triangle passes but a reversed
            // one fails.
            int shift = -1;
            for (int s = 0; s < 3; ++s)
                if (got[s]->pos == x.pos[expect[t][0]]) shift = s;
            ASSERT_GE(shift, 0);
            for (int k = 0; k < 3; ++k) {
                uint32_t file = expect[t][k];
                const MeshVertex& v = *got[(shift + k) % 3];
                EXPECT_EQ(v.pos, x.pos[file]);
                EXPECT_NEAR(v.uv.x, x.uv[file].x, 1e-6f);
                EXPECT_NEAR(v.uv.y, x.uv[file].y, 1e-6f);
                // Triangle 0 comes from the file's triangle and the other two from the quad, which
                // explains the choice of normal.
                Vec3 n = t == 0 ? x.normals[0] : x.normals[1];
                EXPECT_NEAR(v.normal.x, n.x, 1e-6f);
                EXPECT_NEAR(v.normal.y, n.y, 1e-6f);
                EXPECT_NEAR(v.normal.z, n.z, 1e-6f);
            }
        }
    }
}

TEST_F(MeshFiles, BinaryFormsReadLikeText) {
    XFixture x = Cube();
    // Every corner gets the same texture coordinates.
    x.uv.assign(8, {0.5f, 0.25f});
    x.list = {{false, "", {"M", {0.2f, 0.4f, 0.6f, 0.8f}, 7, {}, {}, "XFile/tex/Can.bmp"}}};
    x.faceMaterial = {0};  // one index for all faces
    MeshPtr text(Load("t.x", ToText(x)));
    MeshPtr bin32(Load("b32.x", ToBinary(x, false)));
    MeshPtr bin64(Load("b64.x", ToBinary(x, true)));
    ASSERT_TRUE(text && bin32 && bin64);
    // Positions are ±1 and texture coordinates are 0.5 and 0.25, which all survive six-decimal
    // text exactly. The binary loads can therefore be compared to the text load with plain
    // equality.
    for (const Mesh* m : {bin32.get(), bin64.get()}) {
        ASSERT_EQ(m->NumVertices(), text->NumVertices());
        ASSERT_EQ(m->indices, text->indices);
        for (unsigned i = 0; i < m->NumVertices(); ++i) {
            EXPECT_EQ(m->vertices[i].pos, text->vertices[i].pos);
            EXPECT_EQ(m->vertices[i].uv, text->vertices[i].uv);
        }
        ASSERT_EQ(m->materials.size(), 1u);
        EXPECT_FLOAT_EQ(m->materials[0].material.Diffuse.a, 0.8f);
        EXPECT_EQ(m->materials[0].textureFile, "XFile/tex/Can.bmp");
        EXPECT_EQ(m->subsets[0].indexCount, 36u);
    }
}

TEST_F(MeshFiles, FramesPlaceTheirMeshes) {
    // Outer frame moves by (10, 20, 30); inner turns x into -z (row vectors).
    const std::string file =
        "xof 0303txt 0032\n"
        "Frame Root {\n FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 10,20,30,1;; }\n"
        " Frame Child {\n  FrameTransformMatrix { 0,0,-1,0, 0,1,0,0, 1,0,0,0, 0,0,0,1;; }\n"
        "  Mesh { 3; 1;0;0;, 0;1;0;, 0;0;1;; 1; 3;0,1,2;;\n"
        "   MeshNormals { 1; 1;0;0;; 1; 3;0,0,0;; } }\n }\n}\n";
    MeshPtr m(Load("frames.x", file));
    ASSERT_TRUE(m);
    ASSERT_EQ(m->NumVertices(), 3u);
    // Row vectors apply the inner matrix first, then the outer one. (1,0,0) maps to the first row
    // (0,0,-1) and is then moved to (10,20,29). (0,1,0) becomes (10,21,30), and (0,0,1) maps to
    // the third row (1,0,0), then to (11,20,30).
    const Vec3 expect[3] = {{10, 20, 29}, {10, 21, 30}, {11, 20, 30}};
    for (int k = 0; k < 3; ++k) {
        const MeshVertex& v = m->vertices[m->indices[k]];
        EXPECT_NEAR(v.pos.x, expect[k].x, 1e-5f);
        EXPECT_NEAR(v.pos.y, expect[k].y, 1e-5f);
        EXPECT_NEAR(v.pos.z, expect[k].z, 1e-5f);
        // The normal (1,0,0) turns to (0,0,-1) the same way, but the outer translation does not
        // move it.
        EXPECT_NEAR(v.normal.z, -1, 1e-5f);
    }
    // With no material list, the whole mesh is drawn with a single default material.
    ASSERT_EQ(m->materials.size(), 1u);  // no list: one default material
}

TEST_F(MeshFiles, DamagedFilesGiveNullAndSayWhy) {
    XFixture x = Cube();
    x.uv.assign(8, {0, 0});
    x.list = {{false, "", Named("M")}};
    // Every one of the 12 faces names entry 0, the only entry in the list.
    x.faceMaterial.assign(12, 0);
    const std::string text = ToText(x);
    const std::string bin = ToBinary(x, false);
    // Changes only the first occurrence of the pattern. A pattern that is not found fails the
    // test, so a case can never silently load the undamaged file.
    auto replace = [](std::string s, const std::string& from, const std::string& to) {
        size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? s : s.replace(at, from.size(), to);
    };
    // Overwrites 4 bytes at the given offset in a copy of the cube's binary file.
    auto binPatch = [&](size_t at, uint32_t value) {  // a 32-bit field of the binary file
        std::string s = bin;
        std::memcpy(&s[at], &value, 4);
        return s;
    };
    // Binary layout: header 16, name "Mesh" 10, name "Thing" 11, '{' 2, then the vertex
    // count list (token 2, count 4, value 4) and the position list (token 2, count 4).
    const size_t vertexCount = 16 + 10 + 11 + 2 + 6, positionCount = vertexCount + 4 + 2;
    struct Case { const char* name; std::string bytes; };
    const Case cases[] = {
        {"empty", ""},
        {"not an .x file", "hello, world, this is not a mesh"},
        {"header only", "xof 0303txt 0032"},
        {"compressed", "xof 0303bzip0032" + std::string(40, '\1')},
        {"text cut in the vertices", text.substr(0, text.find("1.000000;1.000000;1.000000"))},
        {"text vertex count of two billion", replace(text, " 8;\n", " 2000000000;\n")},
        {"text face count of two billion", replace(text, " 12;\n", " 2000000000;\n")},
        {"corner equal to the vertex count", replace(text, "3;0,", "3;8,")},
        {"face of two corners", replace(text, "3;0,", "2;")},
        {"material named but never defined", replace(text, "Material M {", "{Nowhere}\n Material M {")},
        {"face material out of range", replace(text, "  0,\n", "  5,\n")},
        {"texture coordinate count off", replace(text, "  8;\n  0.000000", "  7;\n  0.000000")},
        {"unbalanced braces", text + "}\n"},
        {"binary cut in half", bin.substr(0, bin.size() / 2)},
        {"binary vertex count of two billion", binPatch(vertexCount, 2000000000u)},
        {"binary list longer than the file", binPatch(positionCount, 0x40000000u)},
        {"binary unknown token", binPatch(16, 0x0000abcdu)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write("bad.x", c.bytes);
        ::testing::internal::CaptureStderr();
        Mesh* m = plat::LoadXMesh(path);
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(m, nullptr);
        // Whatever the loader returns is released, null included, so a file that is wrongly
        // accepted does not leak.
        plat::ReleaseMeshObject(m);
        EXPECT_NE(err.find(path), std::string::npos) << err;
    }
    ::testing::internal::CaptureStderr();
    // A path that does not exist must also give null, with the file's name in the message.
    EXPECT_EQ(plat::LoadXMesh(dir_ + "/missing.x"), nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("missing.x"), std::string::npos);

    // Every cut of either form short of its last brace is refused, and none crashes.
    const struct { std::string bytes; size_t keep; } forms[] = {{text, text.rfind('}')}, {bin, bin.size()}};
    ::testing::internal::CaptureStderr();
    for (const auto& form : forms) {
        for (size_t n = 0; n < form.keep; ++n) {
            Mesh* m = plat::LoadXMesh(Write("cut.x", form.bytes.substr(0, n)));
            EXPECT_EQ(m, nullptr) << "kept " << n << " bytes";
            plat::ReleaseMeshObject(m);
        }
    }
    ::testing::internal::GetCapturedStderr();
}

// ---------------------------------------------------------------------------------------
// Ray queries.

Mesh MeshOf(const std::vector<Vec3>& pos, const std::vector<std::vector<uint32_t>>& tris) {
    // Normals and texture coordinates stay at their defaults, and one subset covers every index.
    // No index is built until MeshVerticesChanged is called.
    Mesh m;
    for (const Vec3& p : pos) m.vertices.push_back({p, {}, {}});
    for (const auto& t : tris) m.indices.insert(m.indices.end(), t.begin(), t.end());
    m.subsets.push_back({0, unsigned(m.indices.size())});
    return m;
}

Mesh CubeMesh() {
    std::vector<Vec3> pos;
    for (uint32_t i = 0; i < 8; ++i) pos.push_back(Corner(i));
    return MeshOf(pos, CubeTriangles());
}

TEST(IntersectMesh, FixedRaysAgainstTheCube) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { const char* name; Vec3 pos, dir; bool hit; float dist; };
    // Distances are in units of dir. From z = -5, dir (0,0,1) meets z = -1 at t = 4, but dir
    // (0,0,2) meets it at t = 2. The edge rays work the same way: from (5,0,5), dir (-1,0,-1)
    // reaches the edge (1,0,1) at t = 4.
    const Case cases[] = {
        {"front", {0.3f, 0.2f, -5}, {0, 0, 1}, true, 4},
        {"in units of the direction", {0.3f, 0.2f, -5}, {0, 0, 2}, true, 2},
        {"from inside, the back of the top", {0, 0, 0}, {0, 1, 0}, true, 1},
        {"oblique from a corner's side", {-3, 0, -3}, {1, 0.25f, 1}, true, 2},
        {"starting on the surface", {0.5f, -1, 0.5f}, {0, -1, 0}, true, 0},
        {"along the top face's plane", {5, 1, 0.5f}, {-1, 0, 0}, true, 4},
        {"through an edge", {5, 0, 5}, {-1, 0, -1}, true, 4},
        {"pointing away", {0.3f, 0.2f, -5}, {0, 0, -1}, false, 0},
        {"passing by", {3, 3, 3}, {1, 0, 0}, false, 0},
        {"zero direction", {0, 0, -5}, {0, 0, 0}, false, 0},
        {"not-a-number direction", {0, 0, -5}, {nan, nan, nan}, false, 0},
        {"not-a-number origin", {nan, 0, -5}, {0, 0, 1}, false, 0},
    };
    Mesh indexed = CubeMesh();
    plat::MeshVerticesChanged(&indexed);
    // Compares the two routes on the same cases: with the index and with the plain walk over all
    // 12 triangles.
    Mesh plain = CubeMesh();  // never indexed: the query tests every triangle
    for (const Mesh* m : {&indexed, &plain}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (m->bvh ? " (index)" : " (plain)"));
            // hit starts as the opposite of the expected answer and face starts out of range, so
            // the checks catch outputs the query never writes.
            bool hit = !c.hit;
            float dist = -1;
            unsigned face = 99;
            EXPECT_EQ(plat::IntersectMesh(m, c.pos, c.dir, &hit, &dist, &face), c.hit);
            EXPECT_EQ(hit, c.hit);
            if (!c.hit) continue;
            EXPECT_NEAR(dist, c.dist, 1e-5f);
            ASSERT_LT(face, 12u);
            // The face named is one that lies at that distance.
            const Vec3& p0 = m->vertices[m->indices[3 * face]].pos;
            Vec3 at = c.pos + c.dir * dist;
            Vec3 n = plat::Vec3Cross(m->vertices[m->indices[3 * face + 1]].pos - p0,
                                     m->vertices[m->indices[3 * face + 2]].pos - p0);
            // The hit point, pos + dir·dist, must lie in the plane of the face returned, which
            // shows up as a near-zero dot product with that face's normal.
            EXPECT_NEAR(plat::Vec3Dot(at - p0, n), 0, 1e-4f);
        }
    }
    bool hit = true;
    // A null mesh gives false and sets hit to false. The distance pointer can be null.
    EXPECT_FALSE(plat::IntersectMesh(nullptr, {0, 0, -5}, {0, 0, 1}, &hit, nullptr));
    EXPECT_FALSE(hit);
}

// A bumpy terrain with a soup of loose triangles over it.
Mesh Terrain(std::mt19937& rng, int n, int soup) {
    // Heights run from -20 to 20. The soup's corners are spread by up to ±40 on each axis around
    // their centres.
    std::uniform_real_distribution<float> h(-20, 20), u(0, 1);
    std::vector<Vec3> pos;
    std::vector<std::vector<uint32_t>> tris;
    const float cell = 25;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) pos.push_back({x * cell, h(rng), z * cell});
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // a, b, c and d are the corners of one grid cell. The cell becomes two triangles that
            // share the diagonal a–d.
            uint32_t a = uint32_t(z * (n + 1) + x), b = a + 1, c = a + uint32_t(n + 1), d = c + 1;
            tris.push_back({a, c, d});
            tris.push_back({a, d, b});
        }
    for (int i = 0; i < soup; ++i) {
        // Soup centres lie across the whole grid, at heights from -50 to 150, so some triangles
        // are above the terrain and some below it.
        Vec3 centre(u(rng) * n * cell, u(rng) * 200 - 50, u(rng) * n * cell);
        uint32_t first = uint32_t(pos.size());
        for (int k = 0; k < 3; ++k) pos.push_back(centre + Vec3(h(rng), h(rng), h(rng)) * 2);
        tris.push_back({first, first + 1, first + 2});
    }
    return MeshOf(pos, tris);
}

// The nearest hit over every triangle, with the index's own kernel (slack 0 is the plain
// ray-triangle test).
bool BruteForce(const Mesh& m, const Vec3& pos, const Vec3& dir, float slack, float* best) {
    // Walks every triangle and keeps the smallest t. With slack 0 it uses IntersectTri; otherwise
    // it uses the same RayTriangle kernel the index uses, with that slack.
    bool found = false;
    for (size_t f = 0; f < m.indices.size() / 3; ++f) {
        const Vec3& p0 = m.vertices[m.indices[3 * f]].pos;
        const Vec3& p1 = m.vertices[m.indices[3 * f + 1]].pos;
        const Vec3& p2 = m.vertices[m.indices[3 * f + 2]].pos;
        float u, v, t;
        bool hit = slack == 0 ? plat::IntersectTri(&p0, &p1, &p2, &pos, &dir, &u, &v, &t)
                              : plat::detail::RayTriangle(p0, p1 - p0, p2 - p0, pos, dir, slack, &u, &v, &t);
        if (hit && (!found || t < *best)) {
            *best = t;
            found = true;
        }
    }
    return found;
}

TEST(IntersectMesh, AgreesWithEveryTriangleForRandomRays) {
    std::mt19937 rng(20240601);
    // n = 30 gives 30·30·2 = 1800 terrain triangles, plus the 400 loose ones.
    Mesh m = Terrain(rng, 30, 400);  // 1800 + 400 triangles
    plat::MeshVerticesChanged(&m);
    std::uniform_real_distribution<float> u(-1, 1), span(-100, 850);
    int hits = 0, plainDisagree = 0;
    const int rays = 3000;
    for (int i = 0; i < rays; ++i) {
        // x and z reach past the grid's 0..750 on both sides, and y runs from -30 to 255, so rays
        // start both above and below the surface.
        Vec3 pos(span(rng), span(rng) * 0.3f, span(rng));
        Vec3 dir;
        // Rays come in three kinds: straight up or down; level rays scaled by 7 (where distance is
        // in units of dir); and random directions.
        switch (i % 4) {
            case 0: dir = Vec3(0, u(rng) < 0 ? -1.f : 1.f, 0); break;     // the floor and ceiling rays
            case 1: dir = Vec3(u(rng), 0, u(rng)) * 7; break;             // level motion, not unit
            default: dir = Vec3(u(rng), u(rng), u(rng)); break;
        }
        bool hit = false;
        float dist = -1;
        unsigned face = 0;
        plat::IntersectMesh(&m, pos, dir, &hit, &dist, &face);
        float brute = 0;
        bool bruteHit = BruteForce(m, pos, dir, plat::kMeshEdgeSlack, &brute);
        // The index and the brute-force walk use the same kernel and slack, so their answer and
        // distance must match exactly, not just approximately.
        ASSERT_EQ(hit, bruteHit) << "ray " << i;
        if (hit) {
            ++hits;
            ASSERT_EQ(dist, brute) << "ray " << i;
        }
        float exact = 0;
        bool exactHit = BruteForce(m, pos, dir, 0, &exact);
        // Against the plain test, a ray counts as a disagreement when the hit differs, or when the
        // distance is off by more than 1e-4·(1 + exact).
        if (exactHit != hit || (hit && std::fabs(exact - dist) > 1e-4f * (1 + exact))) ++plainDisagree;
    }
    // With 3000 rays, more than 750 must hit, and at most 15 may differ from the plain test.
    EXPECT_GT(hits, rays / 4);  // the rays do find the mesh
    EXPECT_LE(plainDisagree, rays / 200);  // the edge slack changes next to nothing
}

TEST(IntersectMesh, RaysAtSharedEdgesNeverSlipThrough) {
    // Floor rays aimed at points of edges two triangles share, on a bent grid: rounding must
    // not let any pass between the two.
    std::mt19937 rng(7);
    // With no soup, a 20 × 20 grid gives 800 triangles.
    Mesh m = Terrain(rng, 20, 0);
    plat::MeshVerticesChanged(&m);
    std::uniform_real_distribution<float> t(0, 1), off(-30, 30);
    int misses = 0;
    for (int i = 0; i < 4000; ++i) {
        size_t f = rng() % (m.indices.size() / 3);
        // i & 1 chooses the edge between corners 0 and 1, or between corners 0 and 2. For a
        // triangle {a,c,d}, the second choice is the shared diagonal a–d.
        uint32_t a = m.indices[3 * f], b = m.indices[3 * f + 1 + (i & 1)];  // an edge of face f
        Vec3 pa = m.vertices[a].pos, pb = m.vertices[b].pos;
        Vec3 target = pa + (pb - pa) * t(rng);
        // Two rays in three fall straight down. The rest start up to 30 units to the side and
        // slant toward the target. Since dir = target - from, every ray reaches its target at
        // distance 1.
        Vec3 from = i % 3 ? Vec3(target.x, 300, target.z) : Vec3(target.x + off(rng), 300, target.z + off(rng));
        bool hit = false;
        float dist;
        plat::IntersectMesh(&m, from, target - from, &hit, &dist);
        if (!hit) ++misses;
    }
    EXPECT_EQ(misses, 0);
}

TEST(IntersectMesh, AwkwardShapesStillIndexAndAnswer) {
    std::vector<Vec3> pos;
    std::vector<std::vector<uint32_t>> tris;
    // 3000 copies of one triangle, a long strip of slivers, and a triangle with a NaN corner.
    for (uint32_t i = 0; i < 3000; ++i) {
        // 3000 identical copies of one triangle at y = 0, which no split can separate.
        pos.insert(pos.end(), {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
        tris.push_back({3 * i, 3 * i + 1, 3 * i + 2});
    }
    for (uint32_t i = 0; i < 5000; ++i) {
        uint32_t first = uint32_t(pos.size());
        // Sliver i spans x from 10 + i to 11 + i at y = 5, and is only 1e-3 deep in z.
        pos.insert(pos.end(), {{10.f + i, 5, 0}, {11.f + i, 5, 0}, {10.5f + i, 5, 1e-3f}});
        tris.push_back({first, first + 1, first + 2});
    }
    uint32_t first = uint32_t(pos.size());
    // One corner is NaN, so this triangle's bounds and its hit test are both undefined.
    pos.insert(pos.end(), {{0, -5, 0}, {std::numeric_limits<float>::quiet_NaN(), -5, 0}, {0, -5, 1}});
    tris.push_back({first, first + 1, first + 2});
    Mesh m = MeshOf(pos, tris);
    plat::MeshVerticesChanged(&m);
    ASSERT_TRUE(m.bvh);
    // The index must still build, and stay below its depth limit, with the copies in it.
    EXPECT_LT(m.bvh->depth, plat::MeshBvh::kMaxDepth);

    bool hit;
    float dist;
    unsigned face;
    // From y = 3 straight down, any copy is hit at distance 3.
    EXPECT_TRUE(plat::IntersectMesh(&m, {0.25f, 3, 0.25f}, {0, -1, 0}, &hit, &dist, &face));
    EXPECT_FLOAT_EQ(dist, 3);
    EXPECT_LT(face, 3000u);
    // x = 4010.5 lies in sliver 4000, whose z depth there is 1e-3, so z = 5e-4 is inside it. Going
    // down at speed 2 from y = 9, the ray reaches y = 5 at t = 2. The face number is 3000 copies +
    // 4000.
    EXPECT_TRUE(plat::IntersectMesh(&m, {4010.5f, 9, 5e-4f}, {0, -2, 0}, &hit, &dist, &face));
    EXPECT_FLOAT_EQ(dist, 2);
    EXPECT_EQ(face, 3000u + 4000u);
    // From below, the NaN triangle is passed through and the copies are hit.
    EXPECT_TRUE(plat::IntersectMesh(&m, {0.1f, -10, 0.1f}, {0, 1, 0}, &hit, &dist, &face));
    EXPECT_FLOAT_EQ(dist, 10);
}

TEST(IntersectMesh, FollowsVerticesMovedInPlace) {
    Mesh m = CubeMesh();
    plat::MeshVerticesChanged(&m);
    Mesh copy = m;  // shares the index until one of them changes
    // dirty is cleared first, so the next check shows that MeshVerticesChanged sets it.
    m.dirty = false;
    // The top face moves to y = 2, so a ray from y = 10 going down hits at 8. The copy's top stays
    // at y = 1, which gives 9.
    for (MeshVertex& v : m.vertices) v.pos *= 2;  // cube of side 4
    plat::MeshVerticesChanged(&m);
    EXPECT_TRUE(m.dirty);
    bool hit;
    float dist;
    ASSERT_TRUE(plat::IntersectMesh(&m, {0, 10, 0}, {0, -1, 0}, &hit, &dist));
    EXPECT_FLOAT_EQ(dist, 8);
    ASSERT_TRUE(plat::IntersectMesh(&copy, {0, 10, 0}, {0, -1, 0}, &hit, &dist));
    EXPECT_FLOAT_EQ(dist, 9);  // the copy keeps its own vertices and answers for them
}

TEST_F(MeshFiles, ReleaseTellsTheCurrentDeviceFirst) {
    // Saves the current device so it can be restored at the end.
    plat::Device* before = plat::CurrentDevice();
    plat::NullDevice* nd = plat::CreateNullDevice();
    plat::Device* device = reinterpret_cast<plat::Device*>(nd);  // the null device is a Device
    plat::SetCurrentDevice(device);
    Mesh* m = Load("cube.x", ToText(Cube()));
    ASSERT_NE(m, nullptr);
    char name[32];
    // The expected log argument is the mesh pointer formatted with %p.
    std::snprintf(name, sizeof name, "%p", static_cast<void*>(m));
    // Clears the log so that only the releases below are counted.
    plat::NullDeviceClearLog(nd);
    plat::ReleaseMeshObject(m);
    // The log must hold exactly one entry, so releasing null tells the device nothing.
    plat::ReleaseMeshObject(nullptr);
    const auto& log = plat::NullDeviceLog(nd);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].name, "ForgetMesh");
    EXPECT_EQ(log[0].args, name);
    plat::SetCurrentDevice(nullptr);
    // With no current device, a release still frees the mesh.
    plat::ReleaseMeshObject(Load("cube.x", ToText(Cube())));  // no device: nothing to tell
    plat::SetCurrentDevice(before);
    plat::DestroyDevice(device);
}

// One small stage as Blender exports it, as OBJ and as glTF: every subset that draws has the
// same colour and texture in both, so the two look alike (the textured OBJ material is not
// dimmed by the Kd its exporter writes, or by the one Assimp assumes when it writes none).
TEST(OtherMeshFiles, BlenderTwinsDrawWithTheSameMaterials) {
    // The two fixture files live under the source tree's stage fixtures.
    const std::string dir = std::string(POMELANE_SOURCE_DIR) + "/tests/fixtures/stages/";
    using Drawn = std::pair<std::string, Color>;  // texture file name, diffuse
    std::vector<Drawn> twins[2];
    for (int k = 0; k < 2; ++k) {
        std::string problem;
        Mesh* m = plat::LoadXMesh(dir + (k == 0 ? "blender-obj/stage.obj" : "blender-gltf/stage.gltf"), &problem);
        ASSERT_NE(m, nullptr) << problem;
        for (size_t s = 0; s < m->subsets.size(); ++s) {
            // Materials are read by subset index; subsets with no indices draw nothing and are
            // skipped.
            if (m->subsets[s].indexCount == 0) continue;
            const std::string& file = m->materials[s].textureFile;
            // Keeps only the part after the last '/'. With no '/', rfind gives npos, npos + 1
            // wraps to 0, and the whole name is kept.
            twins[k].push_back({file.substr(file.rfind('/') + 1), m->materials[s].material.Diffuse});
        }
        plat::ReleaseMeshObject(m);
        // Sorting by texture name lines up the two files' subsets whatever order each loader gives
        // them in. An untextured subset has an empty name and sorts first.
        std::sort(twins[k].begin(), twins[k].end(), [](const Drawn& a, const Drawn& b) { return a.first < b.first; });
    }
    ASSERT_EQ(twins[0].size(), 2u);
    ASSERT_EQ(twins[1].size(), 2u);
    // After sorting, slot 1 is the textured subset and slot 0 the untextured wall.
    EXPECT_EQ(twins[0][1].first, "fairway.png");
    EXPECT_FLOAT_EQ(twins[0][1].second.g, 1.0f);  // the texture's own colours
    EXPECT_FLOAT_EQ(twins[0][0].second.g, 0.66f);  // an untextured wall keeps its colour
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(twins[0][i].first);
        EXPECT_EQ(twins[0][i].first, twins[1][i].first);
        const Color& o = twins[0][i].second;
        const Color& g = twins[1][i].second;
        EXPECT_NEAR(o.r, g.r, 1e-6f);
        EXPECT_NEAR(o.g, g.g, 1e-6f);
        EXPECT_NEAR(o.b, g.b, 1e-6f);
        EXPECT_NEAR(o.a, g.a, 1e-6f);
    }
}

}  // namespace
