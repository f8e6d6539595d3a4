// The pictures of the UI, painted once when first drawn: the buttons and icons, the bar and
// the slide hint, and each character's portrait, alone and on its round badge; and the game's
// icon. Pictures that the UI tints (panels, slots, dots, the bar) are painted in white and greys,
// so the tint shows.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Content.h"
#include "Picture.h"
#include "data/Data.h"
#include "platform/core/Resources.h"
#include "platform/ui/Sprite.h"

namespace {
// The dark tone for outlines, pupils and mouths, and also the colour that Darker mixes towards.
constexpr Color Ink(0.13f, 0.12f, 0.18f);
constexpr Color White = Color::white();
constexpr Color Glint(1, 1, 1, 0.55f);

// Blends channel by channel, alpha included: t = 0 gives a, t = 1 gives b. t is not clamped, so
// callers keep it between 0 and 1.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
Color Lighter(Color c, float t = 0.35f) {
    return Mix(c, White, t);
}
// Shades towards Ink instead of black, so shadows keep its bluish cast. At t = 0.45 a red channel
// of 1 falls to about 0.61.
Color Darker(Color c, float t = 0.35f) {
    return Mix(c, Ink, t);
}

// `border` (left, bottom, right, top, in pixels) keeps a picture's rounded corners at their size
// when an image stretches it; see Sprite.h.
void Register(std::string path, Vector2 size, std::function<void(Picture&)> paint,
              Vector4 border = {0, 0, 0, 0}) {
    // The lambdas hold copies of the path, size, painter and border, because they can run long
    // after Register has returned and its parameters are gone.
    Resources::RegisterAsset<Sprite>(path, [path, size, paint, border] {
        // The sprite's name is the path after its first slash: "Sprites/Button" becomes "Button",
        // and "Sprites/Characters/X" keeps "Characters/X". A path without a slash is kept whole,
        // since npos + 1 wraps round to 0.
        auto sprite =
            std::make_shared<Sprite>(path.substr(path.find('/') + 1), size, [size, paint] {
                // Painters work in fractions of the picture's height with y growing downwards, so
                // a square picture spans 0 to 1 both ways and a wide one runs further in x.
                Picture picture(static_cast<int>(size.x), static_cast<int>(size.y));
                paint(picture);
                return picture.Pixels();
            });
        sprite->border = border;
        return sprite;
    });
}

// An eye looking a little to the side, with a glint.
void Eye(Picture& p, Vector2 at, float r, Color white = White) {
    // Painted from the back forwards. The pupil reaches about 0.73 r from the centre, so it stays
    // inside the white, and the glint lies wholly inside the pupil. The offsets are not mirrored,
    // so a pair of eyes looks the same way.
    p.Circle(at, r, white);
    p.Circle(at + Vector2(r * 0.15f, r * 0.1f), r * 0.55f, Ink);
    p.Circle(at + Vector2(r * 0.32f, -r * 0.12f), r * 0.18f, White);
}

// Draws a parabola as six strokes. The ends sit at the height of `centre` and the middle hangs
// `depth` below it, because y grows downwards; a negative depth would turn the mouth into a frown.
void Smile(Picture& p, Vector2 centre, float halfWidth, float depth, float width) {
    const int steps = 6;
    for (int i = 0; i < steps; ++i) {
        const auto point = [&](int k) {
            // Maps k = 0..6 to t = -1..1. The cast keeps the division in floats; in integers it
            // would give 0 for k below 6. For k = 1, t is -2/3 and the point hangs 5/9 of `depth`.
            const float t = static_cast<float>(k) / steps * 2 - 1;
            return centre + Vector2(t * halfWidth, (1 - t * t) * depth);
        };
        // Neighbouring strokes share an end point, so the curve has no gaps.
        p.Line(point(i), point(i + 1), width, Ink);
    }
}

// What one character's picture is made from. The painter receives its body colour as an argument,
// so a caller can lighten it first, as both the portraits and the icon do.
struct Portrait {
    // The base colour; the painters derive most of their highlights and shadows from it.
    Color body;
    // Colour of the round badge behind the face, and of the icon's background for the first
    // portrait.
    Color badge;
    std::function<void(Picture&, Color)> paint;
};

// Faces, each told apart by its outline first: blob, cube, hat and nose, big head, helmet,
// boxy head, ears, eyes on top, round ears.
const std::array<Portrait, 9>& Portraits() {
    // Built on the first call and kept until the program ends, so references to its elements stay
    // valid inside painters that run later. The order matters: RegisterSprites pairs the entries
    // with Data::CharacterNames by index, and PaintIcon takes the first.
    static const std::array<Portrait, 9> portraits{{
        {Color32(110, 220, 120), Color32(40, 110, 90),
         [](Picture& p, Color c) {  // Slime1: a glossy drop
             // The tip goes down before the body, whose ellipse then covers the triangle's base
             // corners and leaves one smooth outline.
             p.Polygon({{0.5f, 0.1f}, {0.68f, 0.38f}, {0.32f, 0.38f}}, Lighter(c, 0.1f));
             p.Ellipse({0.5f, 0.6f}, {0.36f, 0.28f}, Lighter(c, 0.1f), Darker(c, 0.25f));
             p.Ellipse({0.36f, 0.44f}, {0.08f, 0.05f}, Glint);
             Eye(p, {0.4f, 0.58f}, 0.065f);
             Eye(p, {0.6f, 0.58f}, 0.065f);
             Smile(p, {0.5f, 0.7f}, 0.08f, 0.04f, 0.025f);
         }},
        {Color32(214, 168, 104), Color32(120, 80, 50),
         [](Picture& p, Color c) {  // Box1: a cardboard cube
             // The lit top and the shaded side share the corners of the front face, which is
             // painted last over their common edges. Moving one corner means moving it in each
             // face that uses it.
             p.Polygon({{0.2f, 0.3f}, {0.34f, 0.16f}, {0.84f, 0.16f}, {0.7f, 0.3f}}, Lighter(c));
             p.Polygon({{0.7f, 0.3f}, {0.84f, 0.16f}, {0.84f, 0.72f}, {0.7f, 0.86f}}, Darker(c));
             p.RoundRect({0.2f, 0.3f}, {0.7f, 0.86f}, 0.01f, c);
             p.RoundRect({0.41f, 0.3f}, {0.49f, 0.5f}, 0.0f, Lighter(c, 0.5f));
             p.RoundRect({0.28f, 0.5f}, {0.38f, 0.6f}, 0.01f, Ink);
             p.RoundRect({0.52f, 0.5f}, {0.62f, 0.6f}, 0.01f, Ink);
             p.RoundRect({0.36f, 0.68f}, {0.54f, 0.76f}, 0.01f, Ink);
         }},
        {Color32(206, 140, 80), Color32(120, 60, 40),
         [](Picture& p, Color c) {  // Puppet1: jointed wood with a top hat
             // The neck starts at 0.76, a little above the bottom of the head at 0.79, and the
             // head painted afterwards hides the join.
             p.RoundRect({0.42f, 0.76f}, {0.58f, 0.92f}, 0.02f, Darker(c, 0.2f));
             p.Circle({0.5f, 0.8f}, 0.04f, Darker(c, 0.45f));
             p.Circle({0.5f, 0.55f}, 0.24f, Lighter(c, 0.15f), Darker(c, 0.15f));
             // Brim, crown, then the red band: the hat goes over the head, and the band over the
             // crown.
             p.RoundRect({0.24f, 0.3f}, {0.76f, 0.36f}, 0.02f, Ink);
             p.RoundRect({0.33f, 0.06f}, {0.67f, 0.32f}, 0.02f, Ink);
             p.RoundRect({0.33f, 0.25f}, {0.67f, 0.29f}, 0.0f, Color32(200, 50, 60));
             p.Circle({0.41f, 0.52f}, 0.035f, Ink);
             p.Circle({0.59f, 0.52f}, 0.035f, Ink);
             p.Line({0.5f, 0.58f}, {0.72f, 0.62f}, 0.05f, Darker(c, 0.1f));
             p.Line({0.28f, 0.6f}, {0.34f, 0.74f}, 0.015f, Darker(c, 0.4f));
             p.Line({0.72f, 0.6f}, {0.66f, 0.74f}, 0.015f, Darker(c, 0.4f));
             p.Line({0.4f, 0.7f}, {0.6f, 0.7f}, 0.02f, Ink);
         }},
        {Color32(160, 230, 120), Color32(70, 40, 120),
         [](Picture& p, Color c) {  // Alien1: a big head on antennae
             // `side` mirrors the shapes about x = 0.5. The antennae start at y = 0.3, inside the
             // head's ellipse, so the head painted next hides their roots.
             for (float side : {-1.0f, 1.0f}) {
                 p.Line({0.5f + side * 0.12f, 0.3f}, {0.5f + side * 0.24f, 0.08f}, 0.025f,
                        Darker(c, 0.2f));
                 p.Circle({0.5f + side * 0.24f, 0.08f}, 0.05f, Color32(255, 120, 200));
             }
             p.Ellipse({0.5f, 0.5f}, {0.38f, 0.3f}, Lighter(c, 0.15f), Darker(c, 0.2f));
             // The chin is painted after the head and reaches down to 0.92, past the ellipse's end
             // at 0.8, which gives the head its pointed shape.
             p.Polygon({{0.3f, 0.7f}, {0.7f, 0.7f}, {0.5f, 0.92f}}, Darker(c, 0.2f));
             for (float side : {-1.0f, 1.0f}) {
                 p.Ellipse({0.5f + side * 0.15f, 0.55f}, {0.1f, 0.065f}, Ink);
                 // The 0.03 shift is not multiplied by `side`, so both glints sit to the right and
                 // the light seems to come from one direction.
                 p.Circle({0.5f + side * 0.15f + 0.03f, 0.53f}, 0.02f, White);
             }
             p.Line({0.46f, 0.75f}, {0.54f, 0.75f}, 0.02f, Ink);
         }},
        {Color32(240, 242, 248), Color32(30, 50, 110),
         [](Picture& p, Color c) {  // Astronaut1: a helmet with a visor
             // The shoulders come first, so that the helmet overlaps their upper edge.
             p.RoundRect({0.22f, 0.76f}, {0.78f, 0.96f}, 0.06f, c, Darker(c, 0.25f));
             p.Circle({0.5f, 0.48f}, 0.34f, White, Darker(c, 0.2f));
             p.Ring({0.5f, 0.48f}, 0.34f, 0.02f, Color32(170, 176, 190));
             p.RoundRect({0.26f, 0.32f}, {0.74f, 0.64f}, 0.14f, Color32(40, 70, 150),
                         Color32(10, 20, 50));
             p.Ellipse({0.38f, 0.4f}, {0.07f, 0.04f}, Glint);
             p.Circle({0.8f, 0.45f}, 0.04f, Color32(255, 130, 40));
         }},
        {Color32(170, 180, 196), Color32(50, 60, 80),
         [](Picture& p, Color c) {  // Robot1: a boxy head with an antenna
             // The antenna's foot and the inner edges of the ears reach 0.02 under the head, which
             // is painted after them and covers the joins.
             p.Line({0.5f, 0.24f}, {0.5f, 0.1f}, 0.03f, Darker(c));
             p.Circle({0.5f, 0.09f}, 0.045f, Color32(255, 70, 60));
             p.RoundRect({0.14f, 0.42f}, {0.22f, 0.62f}, 0.02f, Darker(c));
             p.RoundRect({0.78f, 0.42f}, {0.86f, 0.62f}, 0.02f, Darker(c));
             p.RoundRect({0.2f, 0.22f}, {0.8f, 0.82f}, 0.05f, Lighter(c), Darker(c, 0.2f));
             p.RoundRect({0.28f, 0.36f}, {0.46f, 0.5f}, 0.02f, Ink);
             p.RoundRect({0.54f, 0.36f}, {0.72f, 0.5f}, 0.02f, Ink);
             p.Circle({0.37f, 0.43f}, 0.04f, Color32(90, 240, 255));
             p.Circle({0.63f, 0.43f}, 0.04f, Color32(90, 240, 255));
             p.RoundRect({0.32f, 0.6f}, {0.68f, 0.72f}, 0.02f, Ink);
             // Three bars divide the mouth into teeth; they run from 0.61 to 0.71 and so stop just
             // inside its 0.6 to 0.72.
             for (float x : {0.41f, 0.5f, 0.59f})
                 p.Line({x, 0.61f}, {x, 0.71f}, 0.015f, Lighter(c, 0.2f));
         }},
        {Color32(250, 160, 70), Color32(120, 50, 30),
         [](Picture& p, Color c) {  // Cat1: pointed ears and whiskers
             // The ears and their pink insides are painted before the head, so its ellipse cuts
             // off their lower corners.
             p.Polygon({{0.18f, 0.5f}, {0.2f, 0.12f}, {0.45f, 0.32f}}, c);
             p.Polygon({{0.82f, 0.5f}, {0.8f, 0.12f}, {0.55f, 0.32f}}, c);
             p.Polygon({{0.24f, 0.4f}, {0.25f, 0.2f}, {0.39f, 0.32f}}, Color32(255, 190, 200));
             p.Polygon({{0.76f, 0.4f}, {0.75f, 0.2f}, {0.61f, 0.32f}}, Color32(255, 190, 200));
             p.Ellipse({0.5f, 0.58f}, {0.33f, 0.28f}, Lighter(c, 0.1f), Darker(c, 0.2f));
             p.Ellipse({0.5f, 0.7f}, {0.14f, 0.1f}, Lighter(c, 0.7f));
             p.Ellipse({0.38f, 0.54f}, {0.05f, 0.07f}, Color32(120, 220, 90));
             p.Ellipse({0.62f, 0.54f}, {0.05f, 0.07f}, Color32(120, 220, 90));
             // Slit pupils: much narrower than the green irises and a little shorter, so green
             // remains visible all round.
             p.Ellipse({0.38f, 0.54f}, {0.015f, 0.055f}, Ink);
             p.Ellipse({0.62f, 0.54f}, {0.015f, 0.055f}, Ink);
             p.Polygon({{0.46f, 0.64f}, {0.54f, 0.64f}, {0.5f, 0.69f}}, Color32(230, 90, 120));
             for (float side : {-1.0f, 1.0f}) {
                 // The whiskers fan out: the upper one climbs from 0.68 to 0.64 and the lower one
                 // drops from 0.71 to 0.74.
                 p.Line({0.5f + side * 0.14f, 0.68f}, {0.5f + side * 0.36f, 0.64f}, 0.01f, Ink);
                 p.Line({0.5f + side * 0.14f, 0.71f}, {0.5f + side * 0.36f, 0.74f}, 0.01f, Ink);
             }
         }},
        {Color32(90, 200, 80), Color32(30, 90, 120),
         [](Picture& p, Color c) {  // Frog1: eyes on top and a wide mouth
             // The bumps lie under the body and the eyes go on after it; in another order the body
             // would cover the lower part of the bumps' eyes.
             p.Circle({0.3f, 0.32f}, 0.13f, Lighter(c, 0.1f));
             p.Circle({0.7f, 0.32f}, 0.13f, Lighter(c, 0.1f));
             p.Ellipse({0.5f, 0.6f}, {0.4f, 0.25f}, Lighter(c, 0.1f), Darker(c, 0.2f));
             Eye(p, {0.3f, 0.3f}, 0.085f);
             Eye(p, {0.7f, 0.3f}, 0.085f);
             Smile(p, {0.5f, 0.62f}, 0.28f, 0.08f, 0.03f);
             // The blush has an alpha of 160 out of 255, so the green skin shows through it.
             p.Ellipse({0.26f, 0.6f}, {0.05f, 0.03f}, Color32(255, 140, 150, 160));
             p.Ellipse({0.74f, 0.6f}, {0.05f, 0.03f}, Color32(255, 140, 150, 160));
         }},
        {Color32(150, 96, 60), Color32(230, 170, 60),
         [](Picture& p, Color c) {  // Monkey1: round ears and a pale muzzle
             const Color skin = Color32(246, 210, 170);
             // Both circles of an ear come before the head, whose edge at x = 0.19 then hides the
             // inner half of the ear.
             p.Circle({0.18f, 0.5f}, 0.12f, c);
             p.Circle({0.82f, 0.5f}, 0.12f, c);
             p.Circle({0.18f, 0.5f}, 0.07f, skin);
             p.Circle({0.82f, 0.5f}, 0.07f, skin);
             p.Circle({0.5f, 0.52f}, 0.31f, Lighter(c, 0.1f), Darker(c, 0.2f));
             // The two eye patches overlap between x = 0.49 and 0.51, and the muzzle overlaps both
             // from below, so the three ellipses read as one pale mask.
             p.Ellipse({0.41f, 0.47f}, {0.1f, 0.12f}, skin);
             p.Ellipse({0.59f, 0.47f}, {0.1f, 0.12f}, skin);
             p.Ellipse({0.5f, 0.66f}, {0.18f, 0.12f}, skin);
             p.Circle({0.42f, 0.47f}, 0.035f, Ink);
             p.Circle({0.58f, 0.47f}, 0.035f, Ink);
             p.Circle({0.47f, 0.62f}, 0.012f, Ink);
             p.Circle({0.53f, 0.62f}, 0.012f, Ink);
             Smile(p, {0.5f, 0.68f}, 0.08f, 0.03f, 0.02f);
         }},
    }};
    return portraits;
}

// Paints a nearly full-size disc, so it has to come before the face that stands on it.
void Badge(Picture& p, Color color) {
    p.Circle({0.5f, 0.5f}, 0.48f, Lighter(color, 0.25f), Darker(color, 0.3f));
    p.Ring({0.5f, 0.5f}, 0.46f, 0.03f, Color(1, 1, 1, 0.85f));
}

// Shared by the two audio icons. It ends at x = 0.52 and leaves the right side free for the sound
// waves or the cross.
void Speaker(Picture& p) {
    p.RoundRect({0.18f, 0.38f}, {0.34f, 0.62f}, 0.02f, White);
    // The cone starts at x = 0.3, inside the box that ends at 0.34, so no seam shows between them.
    p.Polygon({{0.3f, 0.38f}, {0.52f, 0.2f}, {0.52f, 0.8f}, {0.3f, 0.62f}}, White);
}

// A circular arc as a chain of strokes.
void Arc(Picture& p, Vector2 centre, float radius, float fromDeg, float toDeg, float width,
         Color color) {
    // Ten strokes whatever the sweep: 9° each for a quarter circle, 18° each for a half.
    const int steps = 10;
    for (int i = 0; i < steps; ++i) {
        const auto at = [&](int k) {
            // Angle 0 points right, and angles grow clockwise on the picture because y points
            // down. So -45 to 45 bulges to the right, and 180 to 360 passes over the top. For -45
            // to 45, k = 5 gives 0°.
            const float a = glm::radians(fromDeg + (toDeg - fromDeg) * k / steps);
            return centre + radius * Vector2(std::cos(a), std::sin(a));
        };
        p.Line(at(i), at(i + 1), width, color);
    }
}

void Gem(Picture& p, Color color) {
    const Vector2 t0(0.3f, 0.18f), t1(0.7f, 0.18f), l(0.1f, 0.4f), r(0.9f, 0.4f), b(0.5f, 0.9f);
    // The whole outline is filled first, so the joins between facets show the gem's colour instead
    // of the background. The lower left facet has no polygon of its own: it is this fill left
    // visible.
    p.Polygon({t0, t1, r, b, l}, color);
    p.Polygon({t0, t1, {0.6f, 0.4f}, {0.4f, 0.4f}}, Lighter(color, 0.5f));
    p.Polygon({l, t0, {0.4f, 0.4f}}, Lighter(color, 0.25f));
    p.Polygon({r, t1, {0.6f, 0.4f}}, Darker(color, 0.1f));
    p.Polygon({{0.4f, 0.4f}, {0.6f, 0.4f}, b}, Lighter(color, 0.15f));
    p.Polygon({{0.6f, 0.4f}, r, b}, Darker(color, 0.3f));
    p.Circle({0.36f, 0.26f}, 0.04f, Glint);
}
}  // namespace

void Content::RegisterSprites() {
    // Captured by value below, as the painters can outlive this local.
    const Color blue = Color32(60, 150, 255);
    Register("Sprites/AudioOn", {128, 128}, [](Picture& p) {
        Speaker(p);
        // Both waves share a centre, and their rightmost points lie at x = 0.64 and 0.78.
        Arc(p, {0.5f, 0.5f}, 0.14f, -45, 45, 0.06f, White);
        Arc(p, {0.5f, 0.5f}, 0.28f, -45, 45, 0.06f, White);
    });
    Register("Sprites/AudioOff", {128, 128}, [](Picture& p) {
        Speaker(p);
        // The two strokes cross at (0.73, 0.5), where the waves of the other icon would be.
        p.Line({0.62f, 0.38f}, {0.84f, 0.62f}, 0.07f, Color32(255, 90, 90));
        p.Line({0.84f, 0.38f}, {0.62f, 0.62f}, 0.07f, Color32(255, 90, 90));
    });
    const std::array<Portrait, 9>& portraits = Portraits();
    // Names and portraits are matched by index, so the list of names may hold at most nine, in the
    // order of the portraits. A new character needs an entry in both.
    for (size_t i = 0; i < Data::CharacterNames.size(); ++i) {
        const std::string path = "Sprites/Characters/" + std::string(Data::CharacterNames[i]);
        // Refers to an element of the static array, so the painters may capture it by reference
        // although the loop moves on.
        const Portrait& face = portraits[i];
        // The progress bar tints the portrait with the shape's colour: pale faces keep it bright.
        Register(path, {256, 256},
                 [&face](Picture& p) { face.paint(p, Lighter(face.body, 0.2f)); });
        // The badge goes down first, and the face gets the same lightened colour as in the plain
        // portrait, so the two pictures match.
        Register(path + "Background", {256, 256}, [&face](Picture& p) {
            Badge(p, face.badge);
            face.paint(p, Lighter(face.body, 0.2f));
        });
    }
    // A raised key: a lit face over a darker lip, so it reads as pressable at any tint.
    // Its corners, the lip and the shine along one side are kept whole by the border.
    Register("Sprites/Button", {160, 160},
             [blue](Picture& p) {
                 // The lip reaches down to 0.98 and the face painted over it ends at 0.9, which
                 // leaves about 13 of the 160 pixels showing below.
                 p.RoundRect({0.02f, 0.06f}, {0.98f, 0.98f}, 0.2f, Darker(blue, 0.45f));
                 p.RoundRect({0.02f, 0.02f}, {0.98f, 0.9f}, 0.2f, Lighter(blue, 0.25f), blue);
                 // The shine ends at 0.3 × 160 = 48 pixels, inside the 52 pixel border, and the 32
                 // pixel corners fit inside the 40 at the sides. Enlarging either one means
                 // enlarging the border too.
                 p.RoundRect({0.1f, 0.07f}, {0.9f, 0.3f}, 0.12f, Color(1, 1, 1, 0.25f));
             },
             {40, 52, 40, 52});
    Register("Sprites/Panel", {64, 64}, [](Picture& p) {
        // Square corners and a plain gradient leave nothing that stretching could distort, so no
        // border is given.
        p.RoundRect({0, 0}, {1, 1}, 0, White, Color(0.86f, 0.88f, 0.94f));
    });
    Register("Sprites/Shop", {192, 192}, [](Picture& p) {
        const Color orange = Color32(255, 150, 40);
        p.Circle({0.5f, 0.5f}, 0.48f, Lighter(orange, 0.2f), Darker(orange, 0.25f));
        p.Ring({0.5f, 0.5f}, 0.46f, 0.03f, White);
        // The handle: a half circle over the top, whose ends at y = 0.4 meet the bag's upper edge.
        Arc(p, {0.5f, 0.4f}, 0.12f, 180, 360, 0.045f, White);
        p.RoundRect({0.27f, 0.4f}, {0.73f, 0.76f}, 0.05f, White);
        p.Polygon({{0.5f, 0.47f}, {0.58f, 0.56f}, {0.5f, 0.68f}, {0.42f, 0.56f}},
                  Color32(60, 190, 255));
    });
    Register("Sprites/Back", {128, 128}, [blue](Picture& p) {
        p.Circle({0.5f, 0.5f}, 0.47f, Lighter(blue, 0.2f), Darker(blue, 0.3f));
        // Three strokes meet at (0.3, 0.5), the arrow's point.
        p.Line({0.3f, 0.5f}, {0.7f, 0.5f}, 0.1f, White);
        p.Line({0.3f, 0.5f}, {0.48f, 0.32f}, 0.1f, White);
        p.Line({0.3f, 0.5f}, {0.48f, 0.68f}, 0.1f, White);
    });
    Register("Sprites/Pause", {128, 128}, [](Picture& p) {
        p.RoundRect({0.28f, 0.22f}, {0.44f, 0.78f}, 0.04f, White);
        p.RoundRect({0.56f, 0.22f}, {0.72f, 0.78f}, 0.04f, White);
    });
    // Red thickening towards every edge, clear in the middle; nine-sliced over the screen.
    Register("Sprites/Edge", {256, 256},
             [](Picture& p) {
                 // The strips from an edge shrink band by band, from 0.4 deep to about 0.03, and
                 // lie on top of each other. A point beside the edge is covered by twelve
                 // translucent layers, one near 0.4 by a single layer. In the corners the strips
                 // of two edges add up.
                 constexpr int bands = 12;
                 constexpr float band = 0.4f / bands;
                 for (int i = 0; i < bands; ++i) {
                     const float from = band * static_cast<float>(i);
                     const Color red(0.9f, 0.05f, 0.05f, 0.22f);
                     // Top, bottom, left and right. At 0.4 × 256 = 102.4 pixels the red is just
                     // deeper than the 100 pixel border, so nearly all of it keeps its depth when
                     // the picture is stretched.
                     p.RoundRect({0, 0}, {1, 0.4f - from}, 0, red);
                     p.RoundRect({0, 0.6f + from}, {1, 1}, 0, red);
                     p.RoundRect({0, 0}, {0.4f - from, 1}, 0, red);
                     p.RoundRect({0.6f + from, 0}, {1, 1}, 0, red);
                 }
             },
             {100, 100, 100, 100});
    // A cog: eight teeth round a ring.
    Register("Sprites/Settings", {128, 128}, [blue](Picture& p) {
        p.Circle({0.5f, 0.5f}, 0.47f, Lighter(blue, 0.2f), Darker(blue, 0.3f));
        for (int tooth = 0; tooth < 8; ++tooth) {
            // Tooth 2, for example, is at 90°, so `out` is (0, 1) and the stroke runs from (0.5,
            // 0.7) to (0.5, 0.8).
            const float angle = glm::radians(45.0f * static_cast<float>(tooth));
            const Vector2 out(std::cos(angle), std::sin(angle));
            p.Line(Vector2(0.5f) + out * 0.2f, Vector2(0.5f) + out * 0.3f, 0.1f, White);
        }
        p.Ring({0.5f, 0.5f}, 0.17f, 0.09f, White);
    });
    Register("Sprites/Diamond", {96, 96}, [](Picture& p) { Gem(p, Color32(40, 150, 255)); });
    // A radius of 0.45 leaves 1.6 of the 32 pixels free around the dot, so its edge is not cut
    // off.
    Register("Sprites/Dot", {32, 32}, [](Picture& p) { p.Circle({0.5f, 0.5f}, 0.45f, White); });
    Register("Sprites/Slot", {256, 256},
             [](Picture& p) {
                 // The white plate shows as a rim about 13 pixels wide round the greyer inside.
                 // Both roundings end within 44 pixels of the edge, so the 48 pixel border holds
                 // them whole.
                 p.RoundRect({0.02f, 0.02f}, {0.98f, 0.98f}, 0.14f, White);
                 p.RoundRect({0.07f, 0.07f}, {0.93f, 0.93f}, 0.1f, Color(0.8f, 0.84f, 0.92f),
                             Color(0.62f, 0.66f, 0.76f));
             },
             {48, 48, 48, 48});
    Register("Sprites/Bar", {768, 32}, [](Picture& p) {
        // 768 × 32 pixels makes the picture 24 units wide, hence the x values up to 23.95. The
        // dark track is painted first and stays visible round the pale filling.
        p.RoundRect({0.05f, 0.05f}, {23.95f, 0.95f}, 0.45f, Color(0.2f, 0.22f, 0.3f));
        p.RoundRect({0.2f, 0.25f}, {23.8f, 0.75f}, 0.25f, White, Color(0.8f, 0.82f, 0.9f));
        // The end of the course, where the end stretch begins.
        p.Line({12, 0.15f}, {12, 0.85f}, 0.12f, Color(1, 0.8f, 0.2f));
    });
    Register(
        "Sprites/Slide", {512, 128},
        [](Picture& p) {
            // A pale rim, so the hint also reads over the dark tutorial.
            p.RoundRect({0.02f, 0.03f}, {3.98f, 0.97f}, 0.46f, Color(1, 1, 1, 0.35f));
            // The rim and this dark plate have roundings close to half their height, which gives a
            // pill. The picture is 512 / 128 = 4 units wide.
            p.RoundRect({0.06f, 0.07f}, {3.94f, 0.93f}, 0.42f, Color(0.05f, 0.06f, 0.12f, 0.7f));
            for (float side : {-1.0f, 1.0f}) {
                // The points lie at x = 0.3 and 3.7, and the strokes run back towards the middle,
                // so the arrows point outwards. They end 0.44 units, or 56 pixels, from the edge,
                // inside the 64 pixel side borders, and keep their shape when the hint is widened.
                const float x = 2 + side * 1.7f;
                p.Line({x, 0.5f}, {x - side * 0.14f, 0.3f}, 0.09f, White);
                p.Line({x, 0.5f}, {x - side * 0.14f, 0.7f}, 0.09f, White);
            }
        },
        {64, 0, 64, 0});
}

// Returns size × size pixels, row by row, four bytes each with alpha last. It paints the first
// portrait on a background in its badge colours, straight from the portrait table, without needing
// the registered sprites. `size` must be positive.
std::vector<uint8_t> Content::PaintIcon(int size, bool maskable) {
    const Portrait& face = Portraits()[0];
    Picture back(size, size);
    const Color top = Lighter(face.badge, 0.25f), bottom = Darker(face.badge, 0.3f);
    if (maskable) {
        // A maskable icon is cut to shape by the launcher, so the background fills the square to
        // its edges. The other kind brings its own rounded corners.
        back.RoundRect({0, 0}, {1, 1}, 0, top, bottom);
    } else {
        back.RoundRect({0.02f, 0.02f}, {0.98f, 0.98f}, 0.2f, top, bottom);
    }
    // Launchers keep a circle of 80% of a maskable icon's width; the face stands inside it.
    const int faceSize = std::max(1, static_cast<int>(size * (maskable ? 0.6f : 0.8f)));
    // Painters fill a whole picture, so the face is made smaller by painting it on a smaller
    // picture and laying that over the background.
    Picture front(faceSize, faceSize);
    face.paint(front, Lighter(face.body, 0.2f));
    std::vector<uint8_t> pixels = back.Pixels();
    const std::vector<uint8_t> over = front.Pixels();
    // When the difference is odd, the spare pixel goes to the right and bottom: (512 - 307) / 2 =
    // 102, with 103 left over.
    const int offset = (size - faceSize) / 2;
    for (int y = 0; y < faceSize; ++y) {
        for (int x = 0; x < faceSize; ++x) {
            // The cast makes the index arithmetic run in size_t, so large sizes do not overflow an
            // int.
            const uint8_t* from = &over[(static_cast<size_t>(y) * faceSize + x) * 4];
            uint8_t* to = &pixels[(static_cast<size_t>(y + offset) * size + x + offset) * 4];
            const float a = from[3] / 255.0f;
            for (int k = 0; k < 3; ++k) {
                // Lays the face over the background in proportion to its alpha: 200 over 100 at
                // one half gives 150. The background's own alpha is left out, which is exact where
                // it is opaque, and the face's square lies within the rounded shape.
                to[k] = static_cast<uint8_t>(std::lround(from[k] * a + to[k] * (1 - a)));
            }
            // Over an opaque background the result stays opaque: an alpha of 128 gives 128 + 255 ×
            // 127 / 255 = 255.
            to[3] = static_cast<uint8_t>(std::lround(from[3] + to[3] * (1 - a)));
        }
    }
    return pixels;
}
