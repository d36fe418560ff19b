#include "engine/render/Material.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace jobsite {
namespace {

bool readColor(const nlohmann::json& v, Color& out) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) {
        return false;
    }
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) {
            return false;
        }
        c[i] = v[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

} // namespace

void Material::describe(Describe& d) {
    d.field("color", color);
    d.field("emissionColor", emissionColor);
    d.field("keywords", keywords);
    d.field("texture", texture);
    d.field("smoothness", smoothness);
    d.field("metallic", metallic);
}

bool Material::isKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

void Material::enableKeyword(std::string_view keyword) {
    if (!isKeywordEnabled(keyword)) {
        keywords.emplace_back(keyword);
    }
}

void Material::disableKeyword(std::string_view keyword) {
    keywords.erase(std::remove(keywords.begin(), keywords.end(), keyword), keywords.end());
}

TextureId Material::textureId() const {
    if (texture != loadedTexture_) {
        loadedTexture_ = texture;
        textureId_ = texture.empty() ? kWhiteTexture : TextureStore::loadPng(texture);
    }
    return textureId_;
}

std::shared_ptr<Material> Material::fromJson(std::string_view jsonText, std::string& error) {
    nlohmann::json j = nlohmann::json::parse(jsonText, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "a material must be a JSON object";
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    for (const auto& [key, value] : j.items()) {
        bool ok = true;
        if (key == "color") {
            ok = readColor(value, m->color);
        } else if (key == "emissionColor") {
            ok = readColor(value, m->emissionColor);
        } else if (key == "keywords") {
            ok = value.is_array() && std::all_of(value.begin(), value.end(),
                                                 [](const auto& k) { return k.is_string(); });
            if (ok) {
                m->keywords = value.get<std::vector<std::string>>();
            }
        } else if (key == "texture") {
            ok = value.is_string();
            if (ok) {
                m->texture = value.get<std::string>();
            }
        } else if (key == "smoothness" || key == "metallic") {
            ok = value.is_number();
            if (ok) {
                (key == "smoothness" ? m->smoothness : m->metallic) = value.get<float>();
            }
        } else {
            error = "unknown material field '" + key + "'";
            return nullptr;
        }
        if (!ok) {
            error = "material field '" + key + "' has the wrong type";
            return nullptr;
        }
    }
    return m;
}

std::shared_ptr<Material> Material::loadFile(const std::string& contentPath) {
    std::ifstream in(TextureStore::contentRoot() + "/" + contentPath);
    if (!in) {
        logLine("Material: cannot open " + contentPath);
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto m = fromJson(text.str(), error);
    if (!m) {
        logLine("Material: " + contentPath + ": " + error);
        return nullptr;
    }
    m->path_ = contentPath;
    return m;
}

} // namespace jobsite
